#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The poses of the assistant's wizard figure and the named animations built
// from them. An animation is a short list of poses shown one after the other;
// the names are the ones the program asks for ("GestureLeft", "Greet",
// "Idle1_1", ...). Pure data: the drawing lives in wizard_painter.h.
namespace velmora::core {

enum class WizardEyes { Open, Closed, Wide };
enum class WizardMouth { Neutral, Smile, Open, Frown };
enum class WizardProp { None, Book, Quill, Magnifier };

struct WizardPose {
  // Arm angles in degrees from hanging down (0) to raised straight up (180),
  // for the arm on the viewer's left and the one on the viewer's right.
  int leftArm = 20;
  int rightArm = 20;
  WizardEyes eyes = WizardEyes::Open;
  int lookX = 0;  // pupil offset, -2 .. 2 (negative: to the viewer's left)
  int lookY = 0;  // pupil offset, -2 .. 2 (negative: up)
  WizardMouth mouth = WizardMouth::Smile;
  WizardProp prop = WizardProp::None;
  bool staffGlow = false;
  bool sparkles = false;
  int bodyDx = 0;  // shift of the whole figure, in pixels
  int bodyDy = 0;
  int scalePercent = 100;  // below 100 while appearing or vanishing

  bool operator==(const WizardPose&) const = default;
};

// The pose the figure rests in between animations.
WizardPose restPose();

// The frames of the named animation (names compare case-insensitively);
// nullptr when the figure knows no animation of that name.
const QVector<WizardPose>* animationFrames(const QString& name);

// Every animation name the figure knows, in their usual spelling.
QStringList animationNames();

}  // namespace velmora::core
