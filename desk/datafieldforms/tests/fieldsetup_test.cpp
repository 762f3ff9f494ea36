// The definition dialog of a data field: its checks with their bubbles, the
// preset list, the pages by kind, the counters of serial numbers, and the
// answers handed to the field list.

#include "desk/datafieldforms/fieldsetup.h"

#include "core/forms/tests/modal_helper.h"
#include "database/datafields/incremental_field.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/strings/strings_data.h"
#include "database/strings/testing/session_tenant.h"
#include "desk/datafields/datenfeld_bereich.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using database::TFieldTyp;
using ui::testing::ScriptedMessages;

class FieldSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    strings.setTransaction(session.transaction.get());
    for (const char* group : {"Technik", "Anfahrt"}) sql.AddGroup(QString::fromUtf8(group));
    database::TDatenfeld list;
    list.Caption = "Modell";
    list.Groupname = "Technik";
    list.FieldTyp = TFieldTyp::ftDropDown;
    database::TDatenfeld date = list;
    date.Caption = "Lieferung";
    date.FieldTyp = TFieldTyp::ftoDate;
    sql.InsertField(list);
    sql.InsertField(date);
    database::TincrementalField(&strings).SetCounter("GERAET", 1, 4);
  }
  std::unique_ptr<Tfieldsetup> dialog() {
    auto d = std::make_unique<Tfieldsetup>(&sql, &strings);
    d->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles.append(at->objectName() + QLatin1Char('|') + title);
    };
    return d;
  }

  database::testing::SessionTenant session{QStringLiteral("fieldsetup")};
  database::TSQLDatenfelder sql{*session.transaction, QStringLiteral("DE_DE")};
  database::TIBData strings;
  QStringList bubbles;
};

TEST_F(FieldSetupTest, OkayChecksNameCharactersGroupAndTheSerialNumbersParts) {
  struct Case {
    const char* name;
    std::function<void(Tfieldsetup&)> fill;
    const char* bubble;  // nullptr: accepted
  } const cases[] = {
      {"no caption", [](Tfieldsetup&) {}, "fieldname|Feldname eingeben."},
      {"umlaut for letters",
       [](Tfieldsetup& d) {
         d.fieldname->setText("Größe");
         d.fldpublic->setChecked(true);
       },
       "fieldname|Keine Sonderzeichen"},
      {"umlaut elsewhere, no group", [](Tfieldsetup& d) { d.fieldname->setText("Größe"); },
       "group|Gruppenzuweisung auswählen."},
      {"fine",
       [](Tfieldsetup& d) {
         d.fieldname->setText("Größe");
         d.group->setCurrentIndex(0);
       },
       nullptr},
      {"serial without list",
       [](Tfieldsetup& d) {
         d.fieldname->setText("Nummer");
         d.group->setCurrentIndex(0);
         d.fldseriennr->click();
       },
       "|Seriennummer-Feld unvollständig."},
      {"serial without counter",
       [](Tfieldsetup& d) {
         d.fieldname->setText("Nummer");
         d.group->setCurrentIndex(0);
         d.fldseriennr->click();
         d.lstSFProducts->setCurrentIndex(0);
         d.lstSFDate->setCurrentIndex(0);
         d.serienkennung->setEditText("UNBEKANNT");
       },
       "|Seriennummer-Feld unvollständig."},
      {"serial complete",
       [](Tfieldsetup& d) {
         d.fieldname->setText("Nummer");
         d.group->setCurrentIndex(0);
         d.fldseriennr->click();
         d.lstSFProducts->setCurrentIndex(0);
         d.lstSFDate->setCurrentIndex(0);
         d.serienkennung->setEditText("geraet");
       },
       nullptr},
  };
  for (const Case& c : cases) {
    bubbles.clear();
    auto d = dialog();
    c.fill(*d);
    d->Button1Click();
    if (c.bubble == nullptr) {
      EXPECT_TRUE(bubbles.isEmpty()) << c.name << ": " << bubbles.join(", ").toStdString();
      EXPECT_EQ(d->result(), QDialog::Accepted) << c.name;
    } else {
      EXPECT_EQ(bubbles, QStringList{QString::fromUtf8(c.bubble)}) << c.name;
      EXPECT_NE(d->result(), QDialog::Accepted) << c.name;
    }
  }
}

TEST_F(FieldSetupTest, ThePresetListTakesOnlyNamedEntries) {
  auto d = dialog();
  QStringList answers{"", "Kompakt (KP)", "Groß (GR)", "Mittel (MI)"};
  d->askText = [&](const QString&, const QString&, const QString&) -> std::optional<QString> {
    return answers.takeFirst();
  };
  for (int i = 0; i < 3; ++i) d->ListNewClick();
  ASSERT_EQ(d->ListBox1->count(), 2) << "an empty entry is not added";
  d->ListBox1->setCurrentRow(0);
  d->ListChangeClick();
  EXPECT_EQ(d->ListBox1->item(0)->text(), "Mittel (MI)");
  d->ListDeleteClick();
  EXPECT_EQ(d->ListBox1->count(), 1);
}

TEST_F(FieldSetupTest, ThePagesFollowTheKindAndTheEntriesReachTheField) {
  TDatenfeldBereich list(sql);
  list.Gruppenname = "Anfahrt";
  whenModal<Tfieldsetup>([](Tfieldsetup& d) {
    d.fldcombo->click();
    EXPECT_TRUE(d.pageShown(d.pageListe));
    EXPECT_TRUE(d.dropdownlist->isEnabled());
    d.ListBox1->addItems({"eins", "zwei"});
    d.fldedit->click();
    EXPECT_FALSE(d.pageShown(d.pageListe));
    EXPECT_FALSE(d.pageShown(d.pageSerie));
    d.fieldname->setText("Zufahrt");
    d.beschr->setText("Wie man hinkommt");
    d.Button1->click();
  });
  TDatenfeld* added = NewField(list, &strings);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Caption, "Zufahrt");
  EXPECT_EQ(added->Hint, "Wie man hinkommt");
  EXPECT_EQ(added->Groupname, "Anfahrt") << "the list's group is chosen";
  EXPECT_EQ(added->FieldTyp, TFieldTyp::ftText);
  EXPECT_EQ(added->Listitems, (QStringList{"eins", "zwei"}));
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(session.tenant.scalar("select count(*) from EIGENSCHAFT where GRUPPE = 'Anfahrt'").toInt(), 0)
      << "the dialog writes no definition";
}

TEST_F(FieldSetupTest, EditingASerialNumberShowsItsLinksAndAGroupWithoutThemAsksForNewOnes) {
  TDatenfeldBereich list(sql);
  TDatenfeld* field = list.AddField("Nummer", "Technik", false, TFieldTyp::ftSerialNumber);
  field->Listitems = {"Modell", "Lieferung", "GERAET"};
  ScriptedMessages messages;
  messages.expect(ui::mrOk, "Das wechseln in die Gruppe \"Anfahrt\" erfordert eine neue Einstellung");
  whenModal<Tfieldsetup>([](Tfieldsetup& d) {
    EXPECT_TRUE(d.pageShown(d.pageSerie));
    EXPECT_EQ(d.lstSFProducts->currentText(), "Modell");
    EXPECT_EQ(d.lstSFDate->currentText(), "Lieferung");
    EXPECT_EQ(d.serienkennung->currentText(), "GERAET");
    EXPECT_EQ(d.Counter->value(), 1);
    EXPECT_EQ(d.CounterFmt->value(), 4);
    EXPECT_EQ(d.CounterBtn->text(), "Zähler aktualisieren..");
    d.group->setCurrentIndex(d.group->findText("Anfahrt"));
    d.Button2->click();
  });
  EXPECT_EQ(EditField(list, *field, &strings), nullptr);
  EXPECT_EQ(field->Groupname, "Technik") << "cancelled: the field stays";
}

TEST_F(FieldSetupTest, CountersAreCreatedAskedBeforeOverwritingAndDeleted) {
  auto d = dialog();
  d->fldseriennr->click();
  d->serienkennung->setEditText("LIEFERSCHEIN");
  EXPECT_EQ(d->CounterBtn->text(), "Neuen Zähler erstellen..");
  d->Counter->setValue(1);
  d->CounterFmt->setValue(4);
  ScriptedMessages messages;
  messages.expect(ui::mrOk, "Zähler wurde erstellt.");
  d->CounterBtnClick();
  database::TincrementalField counters(&strings);
  EXPECT_EQ(counters.NextValue("LIEFERSCHEIN"), 1);
  EXPECT_EQ(counters.GetDigits("LIEFERSCHEIN"), 4);

  d->serienkennung->setCurrentText("GERAET");
  d->Counter->setValue(500);
  messages.expect(ui::mrNo, "Der Zähler \"GERAET\" existiert bereits.");
  d->CounterBtnClick();
  counters.AutoInc = false;
  EXPECT_EQ(counters.NextValue("GERAET"), 1) << "No leaves the counter";

  messages.expect(ui::mrOk, "Der Zähler wurde gelöscht.");
  d->Button7Click();
  EXPECT_EQ(counters.GetCounterNames(), QStringList{"LIEFERSCHEIN"});
  EXPECT_EQ(d->serienkennung->currentText(), "LIEFERSCHEIN");
}

}  // namespace
}  // namespace velmora::desk
