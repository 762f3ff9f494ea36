#include "core/forms/adv_msg_box.h"

#include "core/forms/help_topics.h"
#include "core/forms/tests/modal_helper.h"
#include "core/forms/tests/remembered_choices.h"
#include "platform/registry/registry.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <optional>

namespace velmora::core {
namespace {

const QString kKey = QStringLiteral("\\Software\\korrand\\MsgDialogs");

// Answers the dialogs from a queue and records what they showed.
class ScriptedDialogs {
 public:
  ScriptedDialogs()
      : scope_([this](const AdvMsgBoxRequest& request) {
          shown.push_back(request);
          if (answers.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << request.text.toStdString();
            return AdvMsgBoxAnswer{ui::mrCancel, false};
          }
          const AdvMsgBoxAnswer answer = answers.front();
          answers.pop_front();
          return answer;
        }) {}
  ~ScriptedDialogs() { EXPECT_TRUE(answers.empty()) << "dialogs that never came: " << answers.size(); }

  void answer(ui::ModalResult result, bool checked) { answers.push_back({result, checked}); }

  std::deque<AdvMsgBoxAnswer> answers;
  std::vector<AdvMsgBoxRequest> shown;

 private:
  ScopedAdvMsgBoxPresenter scope_;
};

std::optional<int> storedInteger(const QString& name) {
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  if (!reg.OpenKeyReadOnly(kKey) || !reg.ValueExists(name)) return std::nullopt;
  return reg.ReadInteger(name);
}

std::unique_ptr<TAdvMsgBox> makeBox(const QString& name, TAMBehavior behavior = amShowUnchecked) {
  auto box = std::make_unique<TAdvMsgBox>(name);
  box->setText({QStringLiteral("Erste Zeile"), QString(), QStringLiteral("Dritte Zeile")});
  box->setButtons(ui::Button::Ok | ui::Button::Help);
  box->setBehavior(behavior);
  box->setRegKey(kKey);
  return box;
}

class AdvMsgBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::forgetRememberedChoices(); }
};

TEST_F(AdvMsgBoxTest, FirstCallShowsTheDialogAndRemembersTheChoice) {
  ScriptedDialogs dialogs;
  dialogs.answer(ui::mrOk, false);
  auto box = makeBox(QStringLiteral("HintBox"));
  EXPECT_EQ(box->Execute(), ui::mrOk);

  ASSERT_EQ(dialogs.shown.size(), 1u);
  const AdvMsgBoxRequest& shown = dialogs.shown[0];
  EXPECT_EQ(shown.text, "Erste Zeile\n\nDritte Zeile");
  EXPECT_EQ(shown.title, QGuiApplication::applicationDisplayName());
  EXPECT_EQ(shown.checkBoxCaption, "Diese Nachricht nicht mehr anzeigen.");
  EXPECT_FALSE(shown.checked);
  EXPECT_EQ(shown.kind, ui::MessageKind::Warning);
  EXPECT_EQ(shown.helpContext, -1);
  EXPECT_EQ(storedInteger("HintBoxCheck"), 0);
  EXPECT_EQ(storedInteger("HintBoxResult"), ui::mrOk);
  EXPECT_EQ(box->Result(), ui::mrOk);
}

TEST_F(AdvMsgBoxTest, WhenTheBoxAppearsAgainDependsOnTheBehaviour) {
  struct Case {
    const char* name;
    TAMBehavior behavior;
    bool tickedFirst;
    bool showsAgain;
  };
  const Case cases[] = {
      {"UncheckedTicked", amShowUnchecked, true, false},
      {"UncheckedUnticked", amShowUnchecked, false, true},
      {"CheckedTicked", amShowChecked, true, true},
      {"CheckedUnticked", amShowChecked, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs;
    dialogs.answer(ui::mrOk, c.tickedFirst);
    EXPECT_EQ(makeBox(c.name, c.behavior)->Execute(), ui::mrOk);
    // The same box the next time the program runs: a new component loads the
    // memory when it gets its key.
    auto again = makeBox(c.name, c.behavior);
    EXPECT_EQ(again->CBoxChecked(), c.tickedFirst);
    EXPECT_EQ(again->Result(), ui::mrOk);
    if (c.showsAgain) dialogs.answer(ui::mrCancel, c.tickedFirst);
    EXPECT_EQ(again->Execute(), c.showsAgain ? ui::mrCancel : ui::mrOk);
    EXPECT_EQ(dialogs.shown.size(), c.showsAgain ? 2u : 1u);
  }
}

TEST_F(AdvMsgBoxTest, BoxesOfOtherNamesUnderTheSameKeyKeepTheirOwnMemory) {
  ScriptedDialogs dialogs;
  dialogs.answer(ui::mrOk, true);
  makeBox(QStringLiteral("FirstBox"))->Execute();
  dialogs.answer(ui::mrOk, false);
  EXPECT_EQ(makeBox(QStringLiteral("SecondBox"))->Execute(), ui::mrOk);
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(makeBox(QStringLiteral("FirstBox"))->Execute(), ui::mrOk);  // silent
  EXPECT_EQ(storedInteger("FirstBoxCheck"), 1);
  EXPECT_EQ(storedInteger("SecondBoxCheck"), 0);
}

TEST_F(AdvMsgBoxTest, WithoutAKeyItAlwaysShowsAndWritesNothing) {
  ScriptedDialogs dialogs;
  TAdvMsgBox box(QStringLiteral("NoMemoryBox"));
  box.setButtons(ui::Button::Yes | ui::Button::No);
  dialogs.answer(ui::mrNo, true);
  dialogs.answer(ui::mrYes, true);
  EXPECT_EQ(box.Execute(), ui::mrNo);
  EXPECT_TRUE(box.CBoxChecked());
  EXPECT_EQ(box.Execute(), ui::mrYes);
  EXPECT_EQ(box.Result(), 0);
  EXPECT_EQ(storedInteger("NoMemoryBoxCheck"), std::nullopt);
  EXPECT_EQ(storedInteger("NoMemoryBoxResult"), std::nullopt);
}

TEST_F(AdvMsgBoxTest, AnIncompleteOrDamagedMemoryCountsAsNone) {
  struct Case {
    const char* name;
    std::function<void(registry::Registry&, const QString&)> store;
  };
  const Case cases[] = {
      {"OnlyCheck", [](registry::Registry& r, const QString& n) { r.WriteInteger(n + "Check", 1); }},
      {"OnlyResult", [](registry::Registry& r, const QString& n) { r.WriteInteger(n + "Result", 1); }},
      {"ResultAsText",
       [](registry::Registry& r, const QString& n) {
         r.WriteInteger(n + "Check", 1);
         r.WriteString(n + "Result", "1");
       }},
      {"CheckAsText",
       [](registry::Registry& r, const QString& n) {
         r.WriteString(n + "Check", "1");
         r.WriteInteger(n + "Result", 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      registry::Registry reg(registry::HKEY_CURRENT_USER);
      ASSERT_TRUE(reg.OpenKey(kKey, true));
      c.store(reg, QString::fromLatin1(c.name));
    }
    ScriptedDialogs dialogs;
    auto box = makeBox(c.name);
    box->setCBoxChecked(true);
    dialogs.answer(ui::mrOk, true);
    EXPECT_EQ(box->Execute(), ui::mrOk);
    // The dialog was shown, and its answer is what is remembered now.
    EXPECT_EQ(storedInteger(QString::fromLatin1(c.name) + "Check"), 1);
    EXPECT_EQ(storedInteger(QString::fromLatin1(c.name) + "Result"), ui::mrOk);
  }
}

TEST_F(AdvMsgBoxTest, TheDialogHasTheCheckBoxAndHelpLeavesItOpen) {
  QString helpShown;
  setHtmlHelpViewer([&](const QString& topic) { helpShown = topic; });
  TAdvMsgBox box(QStringLiteral("RealDialogBox"));
  box.setText({QStringLiteral("Word ist nicht bereit.")});
  box.setTitle(QStringLiteral("Hilfe"));
  box.setButtons(ui::Button::Ok | ui::Button::Help);
  box.setHelpContext(5000);
  testing::whenModal<AdvMsgDialog>([&](AdvMsgDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Hilfe");
    EXPECT_EQ(dialog.checkBox()->text(), "Diese Nachricht nicht mehr anzeigen.");
    EXPECT_FALSE(dialog.checkBox()->isChecked());
    dialog.findChild<QPushButton*>(QStringLiteral("Hilfe"))->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.checkBox()->setChecked(true);
    dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
  });
  EXPECT_EQ(box.Execute(), ui::mrOk);
  EXPECT_TRUE(box.CBoxChecked());
  EXPECT_EQ(helpShown, "desktop.html");  // no helpsys.ini: the desktop page
  setHtmlHelpViewer(nullptr);

  // Escape: the dialog's Escape button, Cancel when it has none.
  TAdvMsgBox abortOnly(QStringLiteral("AbortBox"));
  abortOnly.setButtons(ui::Button::Abort);
  testing::whenModal<AdvMsgDialog>([](AdvMsgDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(abortOnly.Execute(), ui::mrCancel);
}

}  // namespace
}  // namespace velmora::core
