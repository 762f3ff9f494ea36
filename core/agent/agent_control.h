#pragma once

#include "core/agent/agent_character.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

// The desktop assistant: one loaded character (the branding's character,
// the wizard "merlin" by default) and the two ways the program drives it,
// Animate and Act. When loading fails, IsRunning is false and every
// operation does nothing.
namespace velmora::core {

class TAgentControl : public QObject {
  Q_OBJECT

 public:
  // Loads the character named by the branding; failures are silent and leave
  // IsRunning false.
  explicit TAgentControl(QObject* owner = nullptr);
  // Hides the character (fast) and frees it.
  ~TAgentControl() override;

  QString AgentName() const { return agentName_; }
  // The loaded character; nullptr when loading failed.
  AgentCharacter* AgentInterface() const { return character_.get(); }
  bool IsRunning() const { return isRunning_; }

  int Standard_X() const { return standardX_; }
  void setStandard_X(int x) { standardX_ = x; }
  int Standard_Y() const { return standardY_; }
  void setStandard_Y(int y) { standardY_ = y; }
  QString WelcomeText() const { return welcomeText_; }
  void setWelcomeText(const QString& text) { welcomeText_ = text; }
  int HelpID() const { return helpId_; }
  void setHelpID(int id) { helpId_ = id; }

  // Shows the character (fast).
  void Show();
  // Moves to the point at speed 1000 when both coordinates are 0 or more,
  // shows the character (fast), plays the animation, and thinks or speaks the text.
  void Animate(QPoint point, bool think, const QString& text, const QString& animation);
  // "Move" goes to (x, y) at the speed, only when both are 0 or more; "hide"
  // hides fast, only with the hide flag. Mode 0: move, play, hide; mode 1:
  // play, move, hide; mode 2: hide, move, play.
  void Act(const QString& animation, int x, int mode, bool hide, int speed, int y);

 private:
  void load();
  void moveIfPlaced(int x, int y, int speed);

  QString agentName_;
  std::unique_ptr<AgentCharacter> character_;
  bool isRunning_ = true;
  int standardX_ = 0;
  int standardY_ = 0;
  QString welcomeText_;
  int helpId_ = 0;
};

// How a character is loaded by name: the built-in wizard window unless a test
// installed another loader (an empty function puts the built-in one back). A
// loader throws for a character it cannot load. Hands back the loader
// installed before.
using AgentCharacterLoader = std::function<std::unique_ptr<AgentCharacter>(const QString& name)>;
AgentCharacterLoader setAgentCharacterLoader(AgentCharacterLoader loader);

// The help topic a click on the character opens.
inline constexpr int kAgentClickHelpContext = 5051;

}  // namespace velmora::core
