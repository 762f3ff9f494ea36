#include "core/forms/shared_message_boxes.h"

#include "core/forms/adv_msg_box.h"
#include "core/forms/tests/remembered_choices.h"
#include "platform/registry/registry.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

class SharedMessageBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::forgetRememberedChoices(); }
};

TEST_F(SharedMessageBoxesTest, EachBoxShowsItsMessage) {
  struct Case {
    const char* name;
    TAdvMsgBox* SharedMessageBoxes::*box;
    ui::MessageKind kind;
    ui::Buttons buttons;
    int helpContext;
    bool checked;
    int lines;
    const char* firstLine;
  };
  const Case cases[] = {
      {"msg_messageword", &SharedMessageBoxes::msg_messageword, ui::MessageKind::Warning,
       ui::Button::Ok | ui::Button::Help, 5000, false, 7, "Microsoft(R) Office ist nicht bereit zu kommunizieren. "},
      {"msg_winfax", &SharedMessageBoxes::msg_winfax, ui::MessageKind::Information, ui::Button::Ok | ui::Button::Help,
       5001, true, 9, "Ein Fax über WinFax versenden."},
      {"msg_dataseterror", &SharedMessageBoxes::msg_dataseterror, ui::MessageKind::Error, ui::Button::Abort, -1, false,
       6, "Fehler beim vorbereiten des Seriendokuments."},
  };
  SharedMessageBoxes boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<AdvMsgBoxRequest> shown;
    ScopedAdvMsgBoxPresenter presenter([&](const AdvMsgBoxRequest& request) {
      shown = request;
      return AdvMsgBoxAnswer{ui::resultOf(ui::Button::Abort), false};
    });
    (boxes.*c.box)->Execute();
    ASSERT_TRUE(shown);
    EXPECT_EQ((boxes.*c.box)->objectName(), c.name);
    EXPECT_EQ(shown->title, "Hilfe");
    EXPECT_EQ(shown->checkBoxCaption, "Diese Nachricht nicht mehr anzeigen.");
    EXPECT_EQ(shown->kind, c.kind);
    EXPECT_EQ(shown->buttons, c.buttons);
    EXPECT_EQ(shown->helpContext, c.helpContext);
    EXPECT_EQ(shown->checked, c.checked);
    const QStringList lines = shown->text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.first(), c.firstLine);
  }
}

TEST_F(SharedMessageBoxesTest, WinFaxHintIsSkippedOnceConfirmedWithItsTickAndTheErrorIsNeverRemembered) {
  int shownCount = 0;
  ScopedAdvMsgBoxPresenter presenter([&](const AdvMsgBoxRequest& request) {
    ++shownCount;
    return AdvMsgBoxAnswer{request.buttons.testFlag(ui::Button::Ok) ? ui::mrOk : ui::mrAbort, request.checked};
  });
  {
    SharedMessageBoxes first;
    EXPECT_EQ(first.msg_winfax->Execute(), ui::mrOk);
    EXPECT_EQ(first.msg_dataseterror->Execute(), ui::mrAbort);
  }
  EXPECT_EQ(shownCount, 2);

  registry::Registry reg(registry::HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\korrand\\MsgDialogs")));
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("msg_winfaxCheck")), 1);
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("msg_winfaxResult")), ui::mrOk);
  EXPECT_EQ(reg.GetValueNames(), (QStringList{"msg_winfaxCheck", "msg_winfaxResult"}));

  // The next run of the program: the hint stays away, the error box comes again.
  SharedMessageBoxes next;
  EXPECT_EQ(next.msg_winfax->Execute(), ui::mrOk);
  EXPECT_EQ(next.msg_dataseterror->Execute(), ui::mrAbort);
  EXPECT_EQ(shownCount, 3);
}

}  // namespace
}  // namespace velmora::core
