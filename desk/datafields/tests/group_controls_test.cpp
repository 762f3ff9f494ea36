// The controls of a data-field group over a real tenant: both creation
// passes, the layout, every kind of value from the database into its
// control and back, and what a change by the user triggers.

#include "database/datafields/field_value_texts.h"
#include "database/datafields/incremental_field.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/strings/strings_data.h"
#include "database/strings/testing/session_tenant.h"
#include "desk/datafields/datenfeld_bereich.h"
#include "desk/datafields/field_controls.h"
#include "desk/datafields/serial_number_field.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace velmora::desk {
namespace {

using database::TFieldTyp;

const QString kMark(database::kSerialCompleteMark);

database::TDatenfeld definition(const char* caption, TFieldTyp kind, QStringList presets = {}) {
  database::TDatenfeld f;
  f.Caption = QString::fromUtf8(caption);
  f.Hint = QStringLiteral("Hinweis zu ") + f.Caption;
  f.Groupname = QStringLiteral("Technik");
  f.FieldTyp = kind;
  f.Listitems = std::move(presets);
  return f;
}

class GroupControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    panel.resize(500, 700);
    sql.OnDataFieldChange = [this](QObject*) { ++changes; };
    strings.setTransaction(session.transaction.get());
    database::TincrementalField(&strings).SetCounter("GERAET", 41, 4);
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  // The seven kinds, in the order of their captions.
  void defineAllKinds() {
    database::TDatenfeld list = definition("B Modell", TFieldTyp::ftDropDown, {"Kompakt (KP)", "Groß (GR)"});
    list.DropDownList = true;
    for (database::TDatenfeld f :
         {definition("A Text", TFieldTyp::ftText), list, definition("C Lieferung", TFieldTyp::ftoDate),
          definition("D Betrag", TFieldTyp::ftMoney),
          definition("E Farben", TFieldTyp::ftCheckCombo, {"Rot", "Grün", "Blau"}),
          definition("F Nummer", TFieldTyp::ftSerialNumber, {"b modell", "C LIEFERUNG", "GERAET"}),
          definition("G Notiz", TFieldTyp::ftNote)})
      sql.InsertField(f);
  }
  TDatenfeldBereich& build(bool secondPass) {
    area = std::make_unique<TDatenfeldBereich>(sql, sql.LoadGroupFields("Technik"));
    area->Panel = &panel;
    area->Group->FieldWidth = panel.width();
    EXPECT_TRUE(area->ShowFields(secondPass));
    return *area;
  }
  QWidget* control(int field) const { return area->Group->controlOf(*area->field(field)); }
  int tag(int field) const { return area->field(field)->Tag; }
  QString stored(int field, int adressId) {
    return session.tenant
        .scalar(QStringLiteral("select FVALUE from FIELDVALS where EIGENSCHAFT_ID = %1 and REF_ID = %2")
                    .arg(tag(field))
                    .arg(adressId))
        .toString();
  }

  database::testing::SessionTenant session{QStringLiteral("groupcontrols")};
  database::TSQLDatenfelder sql{*session.transaction, QStringLiteral("DE_DE")};
  database::TIBData strings;
  QWidget panel;
  std::unique_ptr<TDatenfeldBereich> area;
  int changes = 0;
};

TEST_F(GroupControlsTest, TheFirstPassBuildsTextDateAndSerialFieldsAndShowsUpToTheFirstMissingControl) {
  defineAllKinds();
  TDatenfeldBereich& fields = build(false);
  EXPECT_EQ(fields.Group->CompList, (QStringList{"label0", "text0", "label1", "label2", "date2", "label3", "label4",
                                                 "label5", "serial5", "label6"}));
  EXPECT_TRUE(control(0)->isVisibleTo(&panel));
  EXPECT_FALSE(control(2)->isVisibleTo(&panel)) << "arranging stops at the list without control";

  fields.Group->PrePareGruppe(false, true);
  fields.Group->FieldWidth = panel.width();
  fields.Group->ArrangeControls();
  for (int i = 0; i < fields.count(); ++i) {
    ASSERT_NE(control(i), nullptr) << i;
    EXPECT_TRUE(control(i)->isVisibleTo(&panel)) << i;
    EXPECT_EQ(control(i)->objectName().right(1), QString::number(i)) << i;
    EXPECT_EQ(control(i)->toolTip(), fields.field(i)->Hint);
  }
}

TEST_F(GroupControlsTest, LabelsStayLevelWithTheirControlsAlsoAfterANote) {
  for (database::TDatenfeld f : {definition("A Notiz", TFieldTyp::ftNote), definition("B Text", TFieldTyp::ftText),
                                 definition("C Notiz", TFieldTyp::ftNote), definition("D Datum", TFieldTyp::ftoDate)})
    sql.InsertField(f);
  TDatenfeldBereich& fields = build(true);
  EXPECT_EQ(fields.Group->label(0)->pos(), QPoint(10, 10));
  const int left = control(0)->x();
  for (int i = 0; i < fields.count(); ++i) {
    EXPECT_EQ(fields.Group->label(i)->y(), control(i)->y()) << i;
    EXPECT_EQ(control(i)->x(), left) << i;
  }
  EXPECT_EQ(control(0)->height(), control(1)->height() + TDatenfeldGruppe::kNoteHeightExtra);
  EXPECT_EQ(fields.Group->maxsize, control(3)->geometry().bottom() + 1 + 5 + 5 + 30);
  EXPECT_EQ(control(1)->width(), 500 - (left - 20) - 30);

  TDatenfeldBereich empty(sql);
  empty.Panel = &panel;
  empty.Group->FieldWidth = 500;
  empty.ShowFields(true);
  EXPECT_EQ(empty.Group->maxsize, 53);
}

TEST_F(GroupControlsTest, EveryKindComesFromTheDatabaseIntoItsControlAndBackUnchanged) {
  defineAllKinds();
  const QStringList values = {"Freitext", "Groß (GR)",          "5.3.2024",          "12.50",
                              "Blau,Rot", "KP03240007" + kMark, "Zeile 1\r\nZeile 2"};
  TDatenfeldBereich& fields = build(true);
  sql.RefID = 1;
  for (int i = 0; i < fields.count(); ++i) sql.WriteValue(tag(i), values[i], "Technik");

  fields.RefreshValues();
  EXPECT_EQ(static_cast<QLineEdit*>(control(0))->text(), "Freitext");
  EXPECT_EQ(static_cast<QComboBox*>(control(1))->currentIndex(), 1);
  EXPECT_EQ(static_cast<TPlannerDatePicker*>(control(2))->text(), "05.03.2024");
  EXPECT_EQ(static_cast<TCalcEdit*>(control(3))->text(), "12,50");
  EXPECT_EQ(static_cast<TCheckComboBox*>(control(4))->checkedEntries(), (QStringList{"Blau", "Rot"}));
  EXPECT_EQ(static_cast<TSerienNrFeld*>(control(5))->text(), "KP03240007" + kMark);
  EXPECT_EQ(static_cast<TNoteMemo*>(control(6))->lines(), (QStringList{"Zeile 1", "Zeile 2"}));
  EXPECT_EQ(changes, 0) << "filling the controls is no change";

  sql.RefID = 2;
  fields.SyncValues();
  for (int i = 0; i < fields.count(); ++i) EXPECT_EQ(stored(i, 2), values[i]) << fields.field(i)->Caption.toStdString();

  sql.RefID = 3;
  fields.RefreshValues();
  EXPECT_TRUE(static_cast<QLineEdit*>(control(0))->text().isEmpty()) << "an address without values";
  EXPECT_EQ(static_cast<QComboBox*>(control(1))->currentIndex(), -1);
  EXPECT_TRUE(static_cast<TSerienNrFeld*>(control(5))->text().isEmpty());
}

TEST_F(GroupControlsTest, AnEmptiedDateAndAnUnreadableAmountKeepWhatIsStored) {
  defineAllKinds();
  TDatenfeldBereich& fields = build(true);
  sql.RefID = 1;
  sql.WriteValue(tag(2), "5.3.2024", "Technik");
  sql.WriteValue(tag(3), "1.234,50", "Technik");
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, "Ungültiger Zahlenwert 1.234,50 in Gruppe gefunden. Der Wert wird auf 0 gesetzt.");
  fields.RefreshValues();
  auto* amount = static_cast<TCalcEdit*>(control(3));
  EXPECT_EQ(amount->text(), "0");

  static_cast<TPlannerDatePicker*>(control(2))->clear();
  fields.SyncValues();
  EXPECT_EQ(stored(2, 1), "5.3.2024");
  EXPECT_EQ(stored(3, 1), "1.234,50") << "showing the card writes no 0 over the stored text";

  amount->setFocus();
  amount->selectAll();
  QTest::keyClicks(amount, "99,5");
  EXPECT_EQ(changes, 4) << "every keystroke is a change";
  fields.SyncValues();
  EXPECT_EQ(stored(3, 1), "99.5");
}

TEST_F(GroupControlsTest, AListValueOutsideThePresetsShowsOnlyWhereFreeInputIsAllowed) {
  database::TDatenfeld strict = definition("A streng", TFieldTyp::ftDropDown, {"eins", "zwei"});
  strict.DropDownList = true;
  database::TDatenfeld free = definition("B frei", TFieldTyp::ftDropDown, {"eins", "zwei"});
  sql.InsertField(strict);
  sql.InsertField(free);
  build(true);
  sql.RefID = 1;
  for (int i : {0, 1}) sql.WriteValue(tag(i), "drei", "Technik");
  area->RefreshValues();
  EXPECT_EQ(static_cast<QComboBox*>(control(0))->currentIndex(), -1);
  EXPECT_TRUE(static_cast<QComboBox*>(control(0))->currentText().isEmpty());
  EXPECT_EQ(static_cast<QComboBox*>(control(1))->currentText(), "drei");
}

TEST_F(GroupControlsTest, ChoosingTheLinkedFieldsDrawsTheSerialNumber) {
  defineAllKinds();
  build(true);
  auto* number = static_cast<TSerienNrFeld*>(control(5));
  ASSERT_TRUE(number->linked());
  EXPECT_TRUE(number->styleSheet().contains("white"));

  auto* model = static_cast<QComboBox*>(control(1));
  model->setCurrentIndex(0);
  Q_EMIT model->activated(0);
  auto* delivery = static_cast<TPlannerDatePicker*>(control(2));
  delivery->setDate(QDate(2024, 3, 5));
  Q_EMIT delivery->userChanged();
  EXPECT_EQ(number->text(), "KP03240041" + kMark);
  EXPECT_EQ(database::TincrementalField(&strings).GetCounterNames(), QStringList{"GERAET"});
  database::TincrementalField reading(&strings);
  reading.AutoInc = false;
  EXPECT_EQ(reading.NextValue("GERAET"), 42);
  EXPECT_EQ(changes, 2);
}

TEST_F(GroupControlsTest, ASerialNumberWhoseLinksNameNoFieldStaysUnlinked) {
  database::TDatenfeld number = definition("Nummer", TFieldTyp::ftSerialNumber, {"gibt es nicht", "nein", "GERAET"});
  sql.InsertField(number);
  build(true);
  auto* shown = static_cast<TSerienNrFeld*>(control(0));
  EXPECT_FALSE(shown->linked());
  EXPECT_TRUE(shown->styleSheet().contains("silver"));
}

TEST_F(GroupControlsTest, AFullNoteIsAnnounced) {
  database::TDatenfeld note = definition("Notiz", TFieldTyp::ftNote);
  sql.InsertField(note);
  build(true);
  int notices = 0;
  dataFieldNotices().noteFull = [&] { ++notices; };
  auto* memo = static_cast<TNoteMemo*>(control(0));
  memo->setFocus();
  QTest::keyClicks(memo, QString(database::kMaxNoteLength - 1, QLatin1Char('x')));
  EXPECT_EQ(notices, 0);
  QTest::keyClicks(memo, "yz");
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(memo->toPlainText().size(), database::kMaxNoteLength);
  dataFieldNotices().noteFull = nullptr;
}

}  // namespace
}  // namespace velmora::desk
