#include "platform/ui/message_service.h"

#include "platform/ui/scripted_responder.h"
#include "platform/ui/testing/scripted_messages.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QStringList>

namespace velmora::ui {
namespace {

TEST(MessageButtons, DefaultAndEscapeFollowTheStandardDialogRules) {
  struct Case {
    const char* name;
    Buttons buttons;
    Button requested;
    Button expectedDefault;
    Button expectedEscape;
  };
  const Case cases[] = {
      {"ok only", Button::Ok, Button::None, Button::Ok, Button::Ok},
      {"yes no", Button::Yes | Button::No, Button::None, Button::Yes, Button::No},
      {"yes no, no requested", Button::Yes | Button::No, Button::No, Button::No, Button::No},
      {"ok cancel", Button::Ok | Button::Cancel, Button::None, Button::Ok, Button::Cancel},
      {"yes no cancel", Button::Yes | Button::No | Button::Cancel, Button::None, Button::Yes, Button::Cancel},
      {"abort retry ignore", Button::Abort | Button::Retry | Button::Ignore, Button::None, Button::Retry, Button::None},
      {"requested button missing", Button::Ok | Button::Help, Button::Cancel, Button::Ok, Button::Ok},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(effectiveDefaultButton(c.buttons, c.requested), c.expectedDefault) << c.name;
    EXPECT_EQ(escapeButton(c.buttons), c.expectedEscape) << c.name;
  }
}

TEST(MessageButtons, ResultsAndButtonsCorrespond) {
  for (Button b : kAllButtons) {
    if (b == Button::Help) {
      EXPECT_EQ(resultOf(b), mrNone);
      continue;
    }
    EXPECT_EQ(buttonOf(resultOf(b)), b) << unsigned(b);
  }
  EXPECT_EQ(buttonOf(mrNone), Button::None);
}

// A responder whose failures are collected instead of failing the test, so
// that the failure paths themselves can be checked.
struct CollectingResponder {
  QStringList failures;
  std::unique_ptr<ScriptedResponder> responder =
      std::make_unique<ScriptedResponder>([this](const QString& f) { failures << f; });
};

TEST(ScriptedResponder, RecordsEachBoxAndAnswersInOrder) {
  CollectingResponder r;
  r.responder->expect(mrNo, QStringLiteral("löschen"));
  r.responder->expect(mrOk);
  EXPECT_EQ(r.responder->show(MessageKind::Confirmation, QStringLiteral("T"), QStringLiteral("Eintrag löschen?"),
                              Button::Yes | Button::No, Button::Yes),
            mrNo);
  EXPECT_EQ(r.responder->show(MessageKind::Error, QString(), QStringLiteral("Fehler"), Button::Ok, Button::None), mrOk);
  ASSERT_EQ(r.responder->shown().size(), 2u);
  const ShownMessage& first = r.responder->shown()[0];
  EXPECT_EQ(first.kind, MessageKind::Confirmation);
  EXPECT_EQ(first.title, QStringLiteral("T"));
  EXPECT_EQ(first.text, QStringLiteral("Eintrag löschen?"));
  EXPECT_EQ(first.buttons, Button::Yes | Button::No);
  EXPECT_EQ(first.defaultButton, Button::Yes);
  EXPECT_EQ(r.responder->shown()[1].kind, MessageKind::Error);
  r.responder.reset();
  EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join(u'\n').toStdString();
}

TEST(ScriptedResponder, ReportsEveryKindOfMismatch) {
  struct Case {
    const char* name;
    std::function<void(ScriptedResponder&)> run;
    const char* failureContains;
  };
  const Case cases[] = {
      {"unexpected box answered with Cancel",
       [](ScriptedResponder& r) {
         EXPECT_EQ(r.show(MessageKind::Plain, {}, QStringLiteral("Hallo"), Button::Ok, Button::None), mrCancel);
       },
       "unexpected message box: \"Hallo\""},
      {"text without the expected part",
       [](ScriptedResponder& r) {
         r.expect(mrOk, QStringLiteral("Datenbank"));
         r.show(MessageKind::Plain, {}, QStringLiteral("Hallo"), Button::Ok, Button::None);
       },
       "does not contain \"Datenbank\""},
      {"answer is no button of the box",
       [](ScriptedResponder& r) {
         r.expect(mrYes);
         r.show(MessageKind::Plain, {}, QStringLiteral("Hallo"), Button::Ok, Button::None);
       },
       "answer 6 is no button"},
      {"queued answer never used", [](ScriptedResponder& r) { r.expect(mrRetry, QStringLiteral("Verbindung")); },
       "1 expected message box(es) never shown: answer 4 to a box containing \"Verbindung\""},
  };
  for (const Case& c : cases) {
    CollectingResponder r;
    c.run(*r.responder);
    r.responder.reset();
    ASSERT_EQ(r.failures.size(), 1) << c.name << ": " << r.failures.join(u'\n').toStdString();
    EXPECT_TRUE(r.failures[0].contains(QString::fromUtf8(c.failureContains)))
        << c.name << ": " << r.failures[0].toStdString();
  }
}

TEST(MessageService, ConvenienceFunctionsGoThroughTheInstalledService) {
  testing::ScriptedMessages boxes;
  boxes.expect(mrOk).expect(mrAbort).expect(mrYes).expect(mrNo);
  showMessage(QStringLiteral("Eins"));
  EXPECT_EQ(messageDlg(QStringLiteral("Zwei"), MessageKind::Warning, Button::Abort | Button::Ignore), mrAbort);
  EXPECT_TRUE(confirm(QStringLiteral("Drei?")));
  EXPECT_FALSE(confirm(QStringLiteral("Vier?"), QStringLiteral("Frage")));

  const std::vector<ShownMessage>& shown = boxes.shown();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].kind, MessageKind::Plain);
  EXPECT_EQ(shown[0].buttons, Buttons(Button::Ok));
  EXPECT_TRUE(shown[0].title.isEmpty());
  EXPECT_EQ(shown[1].kind, MessageKind::Warning);
  EXPECT_EQ(shown[1].buttons, Button::Abort | Button::Ignore);
  EXPECT_EQ(shown[2].kind, MessageKind::Confirmation);
  EXPECT_EQ(shown[2].buttons, Button::Yes | Button::No);
  EXPECT_EQ(shown[2].defaultButton, Button::Yes);
  EXPECT_EQ(shown[3].title, QStringLiteral("Frage"));
}

TEST(MessageService, ScopedInstallationPutsThePreviousServiceBack) {
  testing::ScriptedMessages outer;
  outer.expect(mrOk, QStringLiteral("außen"));
  {
    testing::ScriptedMessages inner;
    inner.expect(mrOk, QStringLiteral("innen"));
    showMessage(QStringLiteral("innen"));
    EXPECT_EQ(inner.shown().size(), 1u);
  }
  showMessage(QStringLiteral("außen"));
  EXPECT_EQ(outer.shown().size(), 1u);
}

TEST(ScriptedMessages, FailsTheTestOnAnUnexpectedBoxAndOnAnUnusedAnswer) {
  EXPECT_NONFATAL_FAILURE(
      {
        testing::ScriptedMessages boxes;
        showMessage(QStringLiteral("Niemand erwartet mich"));
      },
      "unexpected message box: \"Niemand erwartet mich\"");
  EXPECT_NONFATAL_FAILURE(
      {
        testing::ScriptedMessages boxes;
        boxes.expect(mrYes);
      },
      "never shown");
}

}  // namespace
}  // namespace velmora::ui
