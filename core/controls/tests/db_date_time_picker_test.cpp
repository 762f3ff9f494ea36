#include "core/controls/db_date_time_picker.h"

#include "core/controls/field_data_source.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace velmora::core {
namespace {

// One record of a dataset: its fields, its edit mode and a field that
// refuses what it is given.
class RecordSource : public FieldDataSource {
 public:
  bool hasField(const QString& field) const override { return values.contains(field); }
  QVariant fieldValue(const QString& field) const override { return values.value(field); }
  void setFieldValue(const QString& field, const QVariant& value) override {
    if (field == refusingField) throw std::runtime_error("Ungültiger Wert für das Feld");
    values[field] = value;
  }
  bool edit() override {
    ++editRequests;
    if (!editable) return false;
    editing = true;
    return true;
  }

  QHash<QString, QVariant> values;
  QString refusingField;
  bool editable = true;
  bool editing = false;
  int editRequests = 0;
};

const QDateTime kBirthday(QDate(1971, 3, 14), QTime(8, 30));

class DBDateTimePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record.values[QStringLiteral("GEBURTSTAG")] = kBirthday;
    record.values[QStringLiteral("LEER")] = QVariant();
    auto* layout = new QVBoxLayout(&form);
    picker = new TDBDateTimePicker(&form);
    other = new QLineEdit(&form);
    layout->addWidget(picker);
    layout->addWidget(other);
    picker->setDataSource(&record);
    picker->setDataField(QStringLiteral("GEBURTSTAG"));
  }

  void stepUp() { QTest::keyClick(picker, Qt::Key_Up); }
  void leave() {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(picker, &out);
  }

  ui::testing::ScriptedMessages messages;
  RecordSource record;
  QWidget form;
  TDBDateTimePicker* picker = nullptr;
  QLineEdit* other = nullptr;
};

TEST_F(DBDateTimePickerTest, ShowsTheFieldOrTheCurrentDateOrTime) {
  EXPECT_EQ(picker->dateTime(), kBirthday);

  picker->setDataField(QStringLiteral("LEER"));
  EXPECT_EQ(picker->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
  picker->setDataField(QStringLiteral("FEHLT"));
  EXPECT_EQ(picker->date(), QDate::currentDate());

  picker->setKind(dtkTime);
  picker->setDataField(QStringLiteral("GEBURTSTAG"));
  EXPECT_EQ(picker->time(), QTime(8, 30));
  picker->setDataField(QStringLiteral("LEER"));
  EXPECT_LE(qAbs(picker->time().secsTo(QTime::currentTime())), 2);
  EXPECT_EQ(record.editRequests, 0) << "showing a value is no change";
}

TEST_F(DBDateTimePickerTest, UserChangePutsTheDatasetIntoEditAndLeavingWritesIt) {
  picker->setCurrentSection(QDateTimeEdit::YearSection);
  stepUp();
  EXPECT_TRUE(record.editing);
  EXPECT_TRUE(picker->modified());
  EXPECT_EQ(record.values[QStringLiteral("GEBURTSTAG")], kBirthday) << "written only on leaving";

  leave();
  EXPECT_EQ(record.values[QStringLiteral("GEBURTSTAG")].toDateTime(), kBirthday.addYears(1));
  EXPECT_FALSE(picker->modified());
}

TEST_F(DBDateTimePickerTest, TimeKindWritesTheTimeOfDay) {
  picker->setKind(dtkTime);
  picker->setCurrentSection(QDateTimeEdit::MinuteSection);
  stepUp();
  leave();
  EXPECT_EQ(record.values[QStringLiteral("GEBURTSTAG")], QVariant(QTime(8, 31)));
}

TEST_F(DBDateTimePickerTest, DatasetThatCannotEditTakesTheChangeBack) {
  record.editable = false;
  picker->setCurrentSection(QDateTimeEdit::DaySection);
  stepUp();
  EXPECT_EQ(picker->dateTime(), kBirthday);
  EXPECT_FALSE(picker->modified());
  leave();
  EXPECT_EQ(record.values[QStringLiteral("GEBURTSTAG")], kBirthday);
}

TEST_F(DBDateTimePickerTest, RefusedValueIsShownAndTheFocusReturns) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  record.refusingField = QStringLiteral("GEBURTSTAG");
  picker->setFocus();
  picker->setCurrentSection(QDateTimeEdit::DaySection);
  stepUp();

  messages.expect(ui::mrOk, QStringLiteral("Ungültiger Wert für das Feld"));
  other->setFocus();
  EXPECT_TRUE(picker->hasFocus());
  EXPECT_TRUE(picker->modified()) << "the user's value is kept";
  EXPECT_EQ(picker->date(), kBirthday.date().addDays(1));
  EXPECT_EQ(record.values[QStringLiteral("GEBURTSTAG")], kBirthday);
}

TEST_F(DBDateTimePickerTest, ClipboardKeysPutTheDatasetIntoEdit) {
  for (QKeySequence::StandardKey key : {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo}) {
    record.editing = false;
    const QKeyCombination combination = QKeySequence(key)[0];
    QTest::keyClick(picker, combination.key(), combination.keyboardModifiers());
    EXPECT_TRUE(record.editing) << QKeySequence(key).toString().toStdString();
  }
  record.editing = false;
  picker->setReadOnly(true);
  QTest::keyClick(picker, Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(record.editing);
}

}  // namespace
}  // namespace velmora::core
