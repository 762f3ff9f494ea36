#include "core/agent/wizard_pose.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <utility>

namespace velmora::core {

namespace {

using Frames = QVector<WizardPose>;
using Change = std::function<void(WizardPose&)>;

// One pose: the rest pose with a change applied.
WizardPose pose(const Change& change) {
  WizardPose p = restPose();
  change(p);
  return p;
}

// The frames of a gesture that moves into a pose, holds it and returns.
Frames into(const Change& change, int hold = 3) {
  const WizardPose target = pose(change);
  WizardPose half = restPose();
  half.leftArm = (half.leftArm + target.leftArm) / 2;
  half.rightArm = (half.rightArm + target.rightArm) / 2;
  half.lookX = target.lookX;
  half.lookY = target.lookY;
  Frames frames{half};
  for (int i = 0; i < hold; ++i) frames.append(target);
  frames.append(half);
  frames.append(restPose());
  return frames;
}

// A look in a direction, with a blink in the middle.
Frames lookBlink(int x, int y) {
  const WizardPose look = pose([&](WizardPose& p) {
    p.lookX = x;
    p.lookY = y;
  });
  WizardPose closed = look;
  closed.eyes = WizardEyes::Closed;
  return {look, look, closed, look, look, restPose()};
}

Frames blink() {
  const WizardPose closed = pose([](WizardPose& p) { p.eyes = WizardEyes::Closed; });
  return {restPose(), closed, restPose()};
}

// A wave of the right arm between two heights.
Frames wave(WizardMouth mouth) {
  const WizardPose up = pose([&](WizardPose& p) {
    p.rightArm = 150;
    p.mouth = mouth;
  });
  WizardPose tilt = up;
  tilt.rightArm = 120;
  return {tilt, up, tilt, up, tilt, up, restPose()};
}

// A spell: both arms up, the staff glowing, sparkles around.
Frames magic(int steps) {
  Frames frames;
  for (int i = 0; i < steps; ++i) {
    frames.append(pose([&](WizardPose& p) {
      p.leftArm = 140 + (i % 2) * 15;
      p.rightArm = 140 + ((i + 1) % 2) * 15;
      p.staffGlow = true;
      p.sparkles = i % 2 == 0;
      p.eyes = WizardEyes::Wide;
      p.mouth = WizardMouth::Open;
    }));
  }
  frames.append(restPose());
  return frames;
}

// Holding a prop (book, quill, magnifier) and looking at it.
Frames withProp(WizardProp prop, int steps) {
  Frames frames;
  for (int i = 0; i < steps; ++i) {
    frames.append(pose([&](WizardPose& p) {
      p.prop = prop;
      p.leftArm = 70;
      p.rightArm = 70;
      p.lookY = 1;
      p.lookX = (i % 2 == 0) ? -1 : 1;
      p.mouth = WizardMouth::Neutral;
    }));
  }
  frames.append(restPose());
  return frames;
}

// A walk or glide in one direction.
Frames moveTowards(int dx, int dy) {
  Frames frames;
  for (int i = 1; i <= 4; ++i) {
    frames.append(pose([&](WizardPose& p) {
      p.bodyDx = dx * i;
      p.bodyDy = dy * i;
      p.lookX = dx > 0 ? 2 : (dx < 0 ? -2 : 0);
      p.lookY = dy > 0 ? 2 : (dy < 0 ? -2 : 0);
      p.leftArm = 30 + (i % 2) * 20;
      p.rightArm = 50 - (i % 2) * 20;
    }));
  }
  frames.append(restPose());
  return frames;
}

// Growing out of nothing (or, reversed, vanishing).
Frames grow(bool appear) {
  Frames frames;
  for (int percent : {20, 45, 70, 90}) {
    frames.append(pose([&](WizardPose& p) {
      p.scalePercent = percent;
      p.sparkles = true;
    }));
  }
  frames.append(restPose());
  if (!appear) std::reverse(frames.begin(), frames.end());
  return frames;
}

Frames idle(int variant) {
  switch (variant) {
    case 0: return lookBlink(-1, 0);
    case 1: return lookBlink(1, 0);
    case 2:
      return into([](WizardPose& p) {
        p.rightArm = 100;
        p.lookY = -1;
        p.mouth = WizardMouth::Neutral;
      });
    case 3:
      return into(
          [](WizardPose& p) {
            p.bodyDy = 2;
            p.eyes = WizardEyes::Closed;
          },
          4);
    case 4: return withProp(WizardProp::Book, 4);
    default:
      return into([](WizardPose& p) {
        p.leftArm = 60;
        p.rightArm = 60;
        p.mouth = WizardMouth::Open;
      });
  }
}

QHash<QString, std::pair<QString, Frames>> buildTable() {
  const std::pair<const char*, Frames> entries[] = {
      {"RestPose", {restPose()}},
      {"Show", grow(true)},
      {"Hide", grow(false)},
      {"Blink", blink()},
      {"Greet", into(
                    [](WizardPose& p) {
                      p.rightArm = 160;
                      p.leftArm = 60;
                      p.mouth = WizardMouth::Open;
                    },
                    4)},
      {"Wave", wave(WizardMouth::Smile)},
      {"Pleased", into([](WizardPose& p) {
         p.leftArm = 70;
         p.rightArm = 70;
         p.eyes = WizardEyes::Closed;
       })},
      {"Congratulate", magic(3) + wave(WizardMouth::Open)},
      {"Acknowledge", into(
                          [](WizardPose& p) {
                            p.bodyDy = 3;
                            p.lookY = 1;
                          },
                          2)},
      {"Announce", into(
                       [](WizardPose& p) {
                         p.rightArm = 170;
                         p.mouth = WizardMouth::Open;
                       },
                       4)},
      {"Alert", into([](WizardPose& p) {
         p.eyes = WizardEyes::Wide;
         p.leftArm = 90;
         p.rightArm = 90;
       })},
      {"GetAttention", wave(WizardMouth::Open) + wave(WizardMouth::Open)},
      {"Explain", into(
                      [](WizardPose& p) {
                        p.leftArm = 90;
                        p.rightArm = 60;
                        p.mouth = WizardMouth::Open;
                      },
                      4)},
      {"Suggest", into(
                      [](WizardPose& p) {
                        p.rightArm = 120;
                        p.lookY = -1;
                        p.mouth = WizardMouth::Smile;
                      },
                      4)},
      {"Think", into(
                    [](WizardPose& p) {
                      p.rightArm = 110;
                      p.lookX = 1;
                      p.lookY = -2;
                      p.mouth = WizardMouth::Neutral;
                    },
                    5)},
      {"Confused", into(
                       [](WizardPose& p) {
                         p.leftArm = 100;
                         p.rightArm = 100;
                         p.lookX = -1;
                         p.mouth = WizardMouth::Frown;
                       },
                       4)},
      {"Uncertain", into([](WizardPose& p) {
         p.leftArm = 80;
         p.lookX = 1;
         p.mouth = WizardMouth::Neutral;
       })},
      {"Decline", into([](WizardPose& p) {
         p.leftArm = 90;
         p.rightArm = 90;
         p.mouth = WizardMouth::Frown;
         p.bodyDx = -2;
       })},
      {"Sad", into(
                  [](WizardPose& p) {
                    p.leftArm = 5;
                    p.rightArm = 5;
                    p.lookY = 2;
                    p.mouth = WizardMouth::Frown;
                    p.bodyDy = 2;
                  },
                  5)},
      {"Surprised", into([](WizardPose& p) {
         p.leftArm = 130;
         p.rightArm = 130;
         p.eyes = WizardEyes::Wide;
         p.mouth = WizardMouth::Open;
       })},
      {"Process", magic(6)},
      {"DoMagic1", magic(5)},
      {"DoMagic2", magic(8)},
      {"Read", withProp(WizardProp::Book, 6)},
      {"Write", withProp(WizardProp::Quill, 6)},
      {"Search", withProp(WizardProp::Magnifier, 6)},
      {"GestureLeft", into([](WizardPose& p) {
         p.leftArm = 95;
         p.lookX = -2;
       })},
      {"GestureRight", into([](WizardPose& p) {
         p.rightArm = 95;
         p.lookX = 2;
       })},
      {"GestureUp", into([](WizardPose& p) {
         p.rightArm = 175;
         p.lookY = -2;
       })},
      {"GestureDown", into([](WizardPose& p) {
         p.rightArm = 40;
         p.leftArm = 40;
         p.lookY = 2;
       })},
      {"LookLeft", into([](WizardPose& p) { p.lookX = -2; })},
      {"LookRight", into([](WizardPose& p) { p.lookX = 2; })},
      {"LookUp", into([](WizardPose& p) { p.lookY = -2; })},
      {"LookDown", into([](WizardPose& p) { p.lookY = 2; })},
      {"LookLeftBlink", lookBlink(-2, 0)},
      {"LookRightBlink", lookBlink(2, 0)},
      {"LookUpBlink", lookBlink(0, -2)},
      {"LookDownBlink", lookBlink(0, 2)},
      {"MoveLeft", moveTowards(-3, 0)},
      {"MoveRight", moveTowards(3, 0)},
      {"MoveUp", moveTowards(0, -3)},
      {"MoveDown", moveTowards(0, 3)},
      {"Idle1_1", idle(0)},
      {"Idle1_2", idle(1)},
      {"Idle1_3", idle(2)},
      {"Idle1_4", idle(3)},
      {"Idle2_1", idle(4)},
      {"Idle2_2", idle(5)},
  };
  QHash<QString, std::pair<QString, Frames>> table;
  for (const auto& [name, frames] : entries) {
    const QString spelling = QString::fromLatin1(name);
    table.insert(spelling.toLower(), {spelling, frames});
  }
  return table;
}

const QHash<QString, std::pair<QString, Frames>>& table() {
  static const QHash<QString, std::pair<QString, Frames>> instance = buildTable();
  return instance;
}

}  // namespace

WizardPose restPose() { return WizardPose{}; }

const QVector<WizardPose>* animationFrames(const QString& name) {
  const auto found = table().constFind(name.toLower());
  return found == table().constEnd() ? nullptr : &found->second;
}

QStringList animationNames() {
  QStringList names;
  for (const auto& entry : table()) names.append(entry.first);
  names.sort();
  return names;
}

}  // namespace velmora::core
