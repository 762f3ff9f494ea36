#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <stdexcept>

// One loaded assistant character, as the agent control drives it. Requests
// queue up in the order they are made and the character carries them out
// one after the other. A request it cannot carry out (an animation it does
// not know) throws AgentError.
namespace velmora::core {

// A request the character cannot carry out; what() is UTF-8.
class AgentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AgentCharacter {
 public:
  virtual ~AgentCharacter() = default;

  virtual void play(const QString& animation) = 0;
  virtual void speak(const QString& text) = 0;
  virtual void think(const QString& text) = 0;
  // Moves the character's top-left corner to the screen point over speedMs
  // milliseconds (0: at once).
  virtual void moveTo(QPoint screenPos, int speedMs) = 0;
  virtual void showCharacter(bool fast) = 0;
  virtual void hideCharacter(bool fast) = 0;
  // Drops every queued animation.
  virtual void stopPlays() = 0;
  // Whether the character is shown once its queued requests have run.
  virtual bool isCharacterVisible() const = 0;
  // Called when the user clicks the character.
  virtual void setClickHandler(std::function<void()> handler) = 0;
};

}  // namespace velmora::core
