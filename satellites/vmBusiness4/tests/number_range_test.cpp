// The number-range dialog: which inputs may be saved, what a save writes into
// the record and that a cancel leaves it alone.
#include "core/branding/system_types.h"
#include "platform/ui/testing/scripted_messages.h"
#include "satellites/vmBusiness4/number_range_input.h"
#include "satellites/vmBusiness4/stm_dlg_bus_ext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace velmora::busext {
namespace {

TEST(NumberRangeInput, OnlyASwitchedOnRangeMustHoldANumber) {
  const struct {
    const char* name;
    TNumberRangeInput input;
    const char* error;  // empty: may be saved
  } cases[] = {
      {"both numbers", {true, "10000", true, "20000"}, ""},
      {"fraction and blanks", {true, " 10000.5 ", true, "1e3"}, ""},
      {"letter in customer", {true, "10a00", true, "20000"}, "Kundennummer ist keine Zahl!"},
      {"empty customer", {true, "", false, ""}, "Kundennummer ist keine Zahl!"},
      {"both wrong: customer first", {true, "x", true, "y"}, "Kundennummer ist keine Zahl!"},
      {"letter in order", {true, "10000", true, "zwanzig"}, "Auftragsnummer ist keine Zahl!"},
      {"letter in unchecked customer", {false, "abc", true, "20000"}, ""},
      {"both unchecked with text", {false, "abc", false, "def"}, ""},
      {"German comma", {true, "10000,5", false, ""}, "Kundennummer ist keine Zahl!"},
      {"infinity", {false, "", true, "inf"}, "Auftragsnummer ist keine Zahl!"},
  };
  for (const auto& c : cases) EXPECT_EQ(rangeInputError(c.input), QString::fromUtf8(c.error)) << c.name;
}

TEST(NumberRangeInput, SavingWritesFlagsAndNumbersKeepingAnUnreadableSwitchedOffValue) {
  core::TAutomaticNumbers numbers{true, true, 500, 600};
  applyRangeInput({false, "abc", true, "20000"}, numbers);
  EXPECT_FALSE(numbers.usecustomerno);
  EXPECT_TRUE(numbers.useoderno);
  EXPECT_EQ(numbers.customerno, 500) << "no number in the unchecked box: the previous value stays";
  EXPECT_EQ(numbers.orderno, 20000);

  applyRangeInput({false, "777", false, "888"}, numbers);
  EXPECT_EQ(numbers.customerno, 777) << "an unchecked box's number is still taken";
  EXPECT_EQ(numbers.orderno, 888);
}

TEST(NumberRangeInput, NumbersShowInTheirShortestForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{10000, "10000"}, {0, "0"}, {10000.5, "10000.5"}, {123456789012, "123456789012"}};
  for (const auto& c : cases) {
    EXPECT_EQ(rangeNumberText(c.value), QString::fromLatin1(c.text));
    EXPECT_EQ(parseRangeNumber(rangeNumberText(c.value)), c.value) << c.text;
  }
}

class NumberRangeDialog : public ::testing::Test {
 protected:
  core::TAutomaticNumbers numbers{false, true, 10000, 42};
  TstmDlgBusExt dialog{numbers};
};

TEST_F(NumberRangeDialog, ShowsTheRecordAndTheProductName) {
  EXPECT_FALSE(dialog.usekdr->isChecked());
  EXPECT_TRUE(dialog.useorder->isChecked());
  EXPECT_EQ(dialog.kdr1->text(), QStringLiteral("10000"));
  EXPECT_EQ(dialog.order1->text(), QStringLiteral("42"));
  EXPECT_TRUE(dialog.Label3->text().startsWith(QStringLiteral("Velmora kann automatisch eine Kunden-")));
  EXPECT_FALSE(dialog.Label3->text().contains(QStringLiteral("%s")));
}

TEST_F(NumberRangeDialog, SaveWithBothRangesOnWritesTheRecord) {
  dialog.usekdr->setChecked(true);
  dialog.kdr1->setText(QStringLiteral("10000"));
  dialog.order1->setText(QStringLiteral("20000"));
  dialog.Button1Click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(numbers.usecustomerno);
  EXPECT_TRUE(numbers.useoderno);
  EXPECT_EQ(numbers.customerno, 10000);
  EXPECT_EQ(numbers.orderno, 20000);
}

TEST_F(NumberRangeDialog, NoNumberInACheckedBoxStaysOpenAndChangesNothing) {
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Auftragsnummer ist keine Zahl!"));
  dialog.order1->setText(QStringLiteral("12x"));
  dialog.usekdr->setChecked(true);
  dialog.Button1Click();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(numbers.usecustomerno);
  EXPECT_EQ(numbers.orderno, 42);
}

TEST_F(NumberRangeDialog, TextInAnUncheckedBoxSavesWithoutError) {
  dialog.kdr1->setText(QStringLiteral("kein Wert"));
  dialog.Button1Click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(numbers.customerno, 10000);
}

TEST(NumberRangeDialogShown, CancelGivesFalseAndLeavesTheRecord) {
  core::TAutomaticNumbers numbers{true, false, 5, 6};
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TstmDlgBusExt*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->usekdr->setChecked(false);
    dialog->kdr1->setText(QStringLiteral("99"));
    dialog->Button2Click();
  });
  EXPECT_FALSE(ShowNumberRangeDialog(numbers, nullptr));
  EXPECT_TRUE(numbers.usecustomerno);
  EXPECT_EQ(numbers.customerno, 5);
}

}  // namespace
}  // namespace velmora::busext
