#pragma once

#include "core/agent/agent_character.h"
#include "core/agent/wizard_pose.h"

#include <QPoint>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <optional>

// The assistant figure on the screen: a small frameless window with the
// animated wizard and its speech bubble. Requests (play, speak, move, show,
// hide) queue up and run one after the other on a frame timer, so that a
// caller can say "point there, say this, go back" in one go.
namespace velmora::core {

class SpeechBubble;

class CharacterWindow : public QWidget, public AgentCharacter {
  Q_OBJECT

 public:
  static constexpr int kFrameMs = 100;

  // The built-in characters: only the wizard "merlin" (any case).
  static bool isKnownCharacter(const QString& name);

  // Throws AgentError for a character it does not know.
  explicit CharacterWindow(const QString& name, QWidget* parent = nullptr);
  ~CharacterWindow() override;

  QString characterName() const { return name_; }

  // Queues an animation; throws AgentError for an unknown name.
  void play(const QString& animation) override;
  // Queues a text for the speech bubble (or, as a thought, a thought bubble).
  void speak(const QString& text) override;
  void think(const QString& text) override;
  // Queues a move of the window's top-left corner to a screen point, gliding
  // over durationMs (0 or less: at once).
  void moveTo(QPoint screenPos, int durationMs) override;
  // Show and hide queue too; fast ones skip the appearing and vanishing animations.
  void showCharacter(bool fast) override;
  void hideCharacter(bool fast) override;
  // Drops every queued or running animation; speech and moves stay.
  void stopPlays() override;
  void setClickHandler(std::function<void()> handler) override;

  // Whether the character is shown once the requests made so far have run.
  bool isCharacterVisible() const override { return shown_; }
  bool isBusy() const { return active_.has_value() || !queue_.isEmpty(); }
  QString currentAnimation() const;
  QString bubbleText() const;
  const WizardPose& currentPose() const { return pose_; }
  const SpeechBubble& bubble() const { return *bubble_; }

 Q_SIGNALS:
  // A click on the figure (the click handler runs too).
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  enum class Kind { Play, Speak, Think, Move, Show, Hide };
  struct Request {
    Kind kind = Kind::Play;
    QString text{};  // the animation's name or the words
    const QVector<WizardPose>* frames = nullptr;
    QPoint target{};
    int durationMs = 0;
    bool fast = false;
    // progress while it runs
    int step = 0;
    QPoint from{};
  };

  void enqueue(Request request);
  void tick();
  // Runs one frame of the active request; true when the request is done.
  bool advance(Request& request);
  bool advanceFrames(Request& request);
  bool advanceSpeech(Request& request);
  bool advanceMove(Request& request);
  QPoint bubbleAnchor() const;
  // The pose is drawn, and the window takes its shape (window_shape.h).
  void showPose();
  void takeShapeOfPose();

  QString name_;
  SpeechBubble* bubble_ = nullptr;
  QTimer timer_;
  QList<Request> queue_;
  std::optional<Request> active_;
  WizardPose pose_;
  bool shown_ = false;
  std::function<void()> onClick_;
};

}  // namespace velmora::core
