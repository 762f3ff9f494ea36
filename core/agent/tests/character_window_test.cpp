#include "core/agent/character_window.h"

#include "core/agent/agent_control.h"
#include "core/agent/speech_bubble.h"
#include "core/agent/wizard_pose.h"
#include "core/branding/brand_string.h"
#include "satellites/branding/kvrvmcustom.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <QTest>

namespace velmora::core {
namespace {

constexpr int kWaitMs = 8000;

// Pixels the figure covers in a grab of the window (the ground is transparent).
int paintedPixels(QWidget& widget) {
  const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  int painted = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) ++painted;
  return painted;
}

// Without a compositing window manager a window shows its transparent
// ground black: the window has the shape of what it paints, no corner of
// the ground and no pixel that is left transparent.
void expectShapedLikeItsPainting(QWidget& widget, const char* what) {
  const QRegion shape = widget.mask();
  ASSERT_FALSE(shape.isEmpty()) << what;
  EXPECT_FALSE(shape.contains(QPoint(0, 0))) << what;
  const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  int transparent = 0;
  for (const QRect& part : shape)
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x)
        if (qAlpha(image.pixel(x, y)) == 0) ++transparent;
  EXPECT_EQ(transparent, 0) << what;
}

TEST(CharacterWindow, ShowsTheFigurePlaysAGestureAndSpeaks) {
  setBrandTextLookup(&vMGetStr);  // the shipped branding names the wizard
  TAgentControl agent;
  setBrandTextLookup(nullptr);
  ASSERT_TRUE(agent.IsRunning());
  auto* window = dynamic_cast<CharacterWindow*>(agent.AgentInterface());
  ASSERT_NE(window, nullptr);

  agent.Animate(QPoint(220, 160), false, QStringLiteral("Hallo, ich bin Dein Assistent."), QStringLiteral("Wave"));
  EXPECT_TRUE(window->isCharacterVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->currentAnimation() == "Wave"; }, kWaitMs));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->pos(), QPoint(220, 160));
  EXPECT_NE(window->currentPose(), restPose());
  EXPECT_GT(paintedPixels(*window), 2000);
  expectShapedLikeItsPainting(*window, "figure");

  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->bubbleText().isEmpty(); }, kWaitMs));
  EXPECT_EQ(window->bubbleText(), "Hallo, ich bin Dein Assistent.");
  EXPECT_FALSE(window->bubble().isThought());
  EXPECT_GT(paintedPixels(const_cast<SpeechBubble&>(window->bubble())), 0);
  expectShapedLikeItsPainting(const_cast<SpeechBubble&>(window->bubble()), "bubble");
  // The bubble stands above the figure.
  EXPECT_LE(window->bubble().geometry().bottom(), window->geometry().top() + 4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isBusy(); }, kWaitMs));
  EXPECT_TRUE(window->bubbleText().isEmpty());

  window->hideCharacter(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kWaitMs));
}

TEST(CharacterWindow, StopDropsQueuedAnimationsButNotSpeech) {
  CharacterWindow window(QStringLiteral("Merlin"));
  window.showCharacter(true);
  window.play(QStringLiteral("DoMagic2"));
  window.play(QStringLiteral("Congratulate"));
  window.speak(QStringLiteral("Fertig."));
  ASSERT_EQ(window.currentAnimation(), "DoMagic2");
  window.stopPlays();
  EXPECT_EQ(window.currentAnimation(), QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.bubbleText() == "Fertig."; }, kWaitMs));
  EXPECT_EQ(window.currentAnimation(), QString());
}

TEST(CharacterWindow, RefusesWhatItDoesNotKnow) {
  EXPECT_THROW(CharacterWindow(QStringLiteral("genie")), AgentError);
  CharacterWindow window(QStringLiteral("merlin"));
  EXPECT_THROW(window.play(QStringLiteral("Juggle")), AgentError);
  EXPECT_FALSE(window.isBusy());
}

TEST(WizardAnimations, KnowsEveryAnimationTheProgramAsksForAndEndsAtRest) {
  const char* used[] = {"GestureRight", "GestureLeft", "GestureUp", "LookRightBlink", "LookLeftBlink", "LookUpBlink",
                        "Show",         "Hide",        "Greet",     "Process",        "Surprised",     "Idle1_1",
                        "Idle1_2",      "Idle1_3",     "Idle1_4",   "Idle2_1",        "Idle2_2",       "Blink",
                        "Pleased",      "Wave",        "Read",      "Write",          "Sad",           "Explain",
                        "Think",        "MoveRight",   "DoMagic1",  "Congratulate",   "Suggest",       "Acknowledge",
                        "GetAttention", "Confused"};
  for (const char* name : used) {
    SCOPED_TRACE(name);
    const QVector<WizardPose>* frames = animationFrames(QString::fromLatin1(name));
    ASSERT_NE(frames, nullptr);
    ASSERT_GE(frames->size(), 2);
    // Appearing ends at rest; vanishing ends at its smallest.
    if (QLatin1String(name) == QLatin1String("Hide"))
      EXPECT_LT(frames->last().scalePercent, 100);
    else
      EXPECT_EQ(frames->last(), restPose());
  }
  EXPECT_EQ(animationFrames(QStringLiteral("gestureleft")), animationFrames(QStringLiteral("GestureLeft")));
  EXPECT_EQ(animationFrames(QStringLiteral("Juggle")), nullptr);
}

}  // namespace
}  // namespace velmora::core
