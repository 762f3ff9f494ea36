/*
 * Tests the two appointment dialogs by setting their widgets and pressing "Okay" in code. The view
 * options dialog works on a manager without a database, and its effect is read from the manager's
 * view, year and last condition. Tables of cases cover the refused inputs and the four kinds of
 * period. The date dialog runs modally through AskNewDate, so a timer queued beforehand answers it
 * from inside its own event loop.
 */
#include "contacts/appointments/engaging_managing.h"
#include "contacts/appointments/qd_engaging_option.h"
#include "contacts/appointments/qt_datechange.h"
#include "platform/db/connection.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace velmora::contacts {
namespace {

using ui::testing::ScriptedMessages;

// A manager that starts no database work: the shown range is read back
// from its statement's condition.
struct OfflineManager {
  // Throwing in place of returning parameters keeps a load from reaching a server, and the empty
  // consoleError swallows what the manager reports about it.
  OfflineManager() {
    manager.consoleError = [](const QString&) {};
    manager.setConnectionParams([]() -> db::ConnectionParams { throw std::runtime_error("offline"); });
  }
  TEngagingManaging manager;
};

// The index order is day, period, month, year; the enabled list in the first test and the choice
// numbers of the refusal table follow it.
QRadioButton* choice(Tqd_engaging_option& dialog, int index) {
  QRadioButton* choices[] = {dialog.rb_day, dialog.rb_range, dialog.rb_month, dialog.rb_year};
  return choices[index];
}

TEST(EngagingOptionDialog, EachChoiceEnablesOnlyItsFields) {
  OfflineManager offline;
  Tqd_engaging_option dialog(offline.manager);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Terminansicht"));
  EXPECT_TRUE(dialog.rb_day->isChecked());
  EXPECT_EQ(dialog.cb_month->currentText(), QStringLiteral("Januar"));
  EXPECT_EQ(dialog.cb_year->currentText(), QString::number(QDate::currentDate().year()));
  EXPECT_EQ(dialog.date_to->date(), QDate::currentDate().addDays(1));
  // One entry for each choice, in the order of choice(); a choice with two fields counts as
  // enabled only when both are.
  const auto enabled = [&] {
    return QList<bool>{dialog.calendar->isEnabled(), dialog.date_from->isEnabled() && dialog.date_to->isEnabled(),
                       dialog.cb_month->isEnabled() && dialog.cb_month_year->isEnabled(), dialog.cb_year->isEnabled()};
  };
  // The first round checks the button that is already checked, so it tests the state the dialog
  // opened with.
  for (int i = 0; i < 4; ++i) {
    choice(dialog, i)->setChecked(true);
    QList<bool> expected{false, false, false, false};
    expected[i] = true;
    EXPECT_EQ(enabled(), expected) << "choice " << i;
  }
}

TEST(EngagingOptionDialog, YearListsReachBeyondTheOldFixedYears) {
  const QStringList years = Tqd_engaging_option::offeredYears(2026);
  EXPECT_EQ(years.first(), QStringLiteral("2021"));
  EXPECT_EQ(years.last(), QStringLiteral("2031"));
  OfflineManager offline;
  Tqd_engaging_option dialog(offline.manager);
  dialog.rb_year->setChecked(true);
  // 2150 is far outside the offered list but inside the accepted range, so typing it must work.
  dialog.cb_year->setCurrentText(QStringLiteral("2150"));
  dialog.OkBtnClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(offline.manager.Year(), 2150);
}

// Both checks refuse whatever is chosen; nothing is shown then.
struct RefusalCase {
  // The choice is an index for choice(). The message may be just a part of the shown text, as in
  // the last row.
  const char* name;
  int choice;
  bool emptyMonthYear, emptyYear, datesReversed;
  const char* message;
};

class EngagingOptionRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EngagingOptionRefusal, StaysOpenWithTheMessage) {
  const RefusalCase& c = GetParam();
  OfflineManager offline;
  // Sets a known view first, so that a refused "Okay" that still changed the manager would be
  // noticed below.
  offline.manager.setSelectedView(TEView::evToday);
  Tqd_engaging_option dialog(offline.manager);
  choice(dialog, c.choice)->setChecked(true);
  if (c.emptyMonthYear) dialog.cb_month_year->setCurrentText(QString());
  if (c.emptyYear) dialog.cb_year->setCurrentText(QString());
  // The end date starts at tomorrow, so the start date becomes the day after tomorrow, one day too
  // late.
  if (c.datesReversed) dialog.date_from->setDate(dialog.date_to->date().addDays(1));
  ScriptedMessages messages;
  // The message and its answer are set up before OkBtnClick, which asks for them at once.
  messages.expect(ui::mrOk, QString::fromUtf8(c.message));
  dialog.OkBtnClick();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(offline.manager.SelectedView(), TEView::evToday);
  // The condition stays empty because ShowRange was never reached.
  EXPECT_TRUE(offline.manager.LastWhere().isEmpty());
}

// The first three rows put the bad value into a field that the checked choice does not use; the
// last one breaks the fields of its own choice.
const RefusalCase kRefusals[] = {
    {"EmptyYearUnderTheDayChoice", 0, false, true, false, "Bitte geben Sie ein Jahr an."},
    {"EmptyMonthYearUnderTheYearChoice", 3, true, false, false, "Bitte geben Sie ein Jahr an."},
    {"ReversedDatesUnderTheMonthChoice", 2, false, false, true,
     "Das Feld \"Datum von\" kann keinen größeren Wert als das Feld \"Datum bis\" enthalten."},
    {"ReversedDatesUnderTheRangeChoice", 1, false, false, true, "kann keinen größeren Wert"},
};
INSTANTIATE_TEST_SUITE_P(Table, EngagingOptionRefusal, ::testing::ValuesIn(kRefusals), velmora::testing::caseName);

// The range is the text expected after BETWEEN in the condition: both ends quoted, in ISO form and
// inclusive.
struct ChoiceCase {
  const char* name;
  std::function<void(Tqd_engaging_option&)> choose;
  TEView view;
  const char* range;
};

class EngagingOptionChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Needs no waiting, since the condition can be read as soon as OkBtnClick returns, whatever
// becomes of the load. User 4 appears in it as the owner.
TEST_P(EngagingOptionChoice, ShowsTheChosenRange) {
  const ChoiceCase& c = GetParam();
  OfflineManager offline;
  offline.manager.setUser(4);
  Tqd_engaging_option dialog(offline.manager);
  c.choose(dialog);
  dialog.OkBtnClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(offline.manager.SelectedView(), c.view);
  EXPECT_EQ(offline.manager.LastWhere(),
            QStringLiteral("WHERE T.Adress_Idv = A.Adress_Id And T.Datum BETWEEN %1 AND T.Inhaber=4")
                .arg(QString::fromUtf8(c.range)));
}

// The first row leaves the radio buttons alone, because the day choice is the default.
const ChoiceCase kChoices[] = {
    {"OneDay", [](Tqd_engaging_option& d) { d.calendar->setSelectedDate(QDate(2026, 5, 6)); }, TEView::evRange,
     "'2026-05-06' AND '2026-05-06'"},
    {"Period",
     [](Tqd_engaging_option& d) {
       d.rb_range->setChecked(true);
       d.date_from->setDate(QDate(2026, 5, 1));
       d.date_to->setDate(QDate(2026, 5, 9));
     },
     TEView::evRange, "'2026-05-01' AND '2026-05-09'"},
    {"MonthOfItsOwnYear",
     [](Tqd_engaging_option& d) {
       d.rb_month->setChecked(true);
       // Index 1 is February, and in the leap year 2024 it ends on the 29th. The other year field
       // is set to 2030 to show that the month choice does not read it.
       d.cb_month->setCurrentIndex(1);
       d.cb_month_year->setCurrentText(QStringLiteral("2024"));
       d.cb_year->setCurrentText(QStringLiteral("2030"));
     },
     TEView::evMonth, "'2024-02-01' AND '2024-02-29'"},
    {"Year",
     [](Tqd_engaging_option& d) {
       d.rb_year->setChecked(true);
       d.cb_year->setCurrentText(QStringLiteral("1999"));
     },
     TEView::evYear, "'1999-01-01' AND '1999-12-31'"},
};
INSTANTIATE_TEST_SUITE_P(Table, EngagingOptionChoice, ::testing::ValuesIn(kChoices), velmora::testing::caseName);

// AskNewDate answered by a script on the open dialog.
struct NewDateCase {
  const char* name;
  bool tomorrow;
  bool ok;
};

class AskNewDateAnswer : public ::testing::TestWithParam<NewDateCase> {};

// The picked date is set in each case, so the tomorrow case proves that it is ignored and the
// cancelled case that it is still handed back.
TEST_P(AskNewDateAnswer, TakesTomorrowOrThePickedDate) {
  const NewDateCase& c = GetParam();
  const QDate picked(2030, 7, 1);
  bool answered = false;
  // Queued before AskNewDate because that call blocks until the dialog closes; the timer fires
  // once the dialog's event loop runs.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<Tqt_datechange*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Datum ändern"));
    EXPECT_EQ(dialog->newdate->date(), QDate::currentDate()) << "the picker starts at today";
    (c.tomorrow ? dialog->rb_tom : dialog->rb_other)->setChecked(true);
    EXPECT_EQ(dialog->newdate->isEnabled(), !c.tomorrow);
    dialog->newdate->setDate(picked);  // also while "Morgen" is checked
    (c.ok ? dialog->btn_ok : dialog->btn_cancel)->click();
    answered = true;
  });
  QDate newDate;
  EXPECT_EQ(AskNewDate(newDate, nullptr), c.ok);
  // Shows that the script ran to its end and that the dialog was not closed in some other way.
  ASSERT_TRUE(answered);
  EXPECT_EQ(newDate, c.tomorrow ? QDate::currentDate().addDays(1) : picked);
}

const NewDateCase kNewDates[] = {
    {"TomorrowEvenWithAnotherDatePicked", true, true},
    {"ThePickedDate", false, true},
    {"CancelledStillSetsTheDate", false, false},
};
INSTANTIATE_TEST_SUITE_P(Table, AskNewDateAnswer, ::testing::ValuesIn(kNewDates), velmora::testing::caseName);

}  // namespace
}  // namespace velmora::contacts
