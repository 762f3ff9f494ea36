// The administration of groups and fields and the customer-information
// fields ("Merkmale") over a real tenant: what they refuse, and that
// deleting takes the values at every address with it.

#include "core/controls/band_bar.h"
#include "core/forms/tests/modal_helper.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/strings/strings_data.h"
#include "database/strings/testing/session_tenant.h"
#include "desk/datafieldforms/fieldsetup.h"
#include "desk/datafieldforms/qv_datenfelder.h"
#include "desk/datafieldforms/qv_kdrinfo.h"
#include "desk/datafields/group_frames.h"
#include "desk/datafields/gruppen.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using database::TFieldTyp;
using ui::testing::ScriptedMessages;

class AdministrationTest : public ::testing::Test {
 protected:
  int count(const char* sql) const { return session.tenant.scalar(QString::fromUtf8(sql)).toInt(); }
  int insert(const char* caption, const char* group, TFieldTyp kind = TFieldTyp::ftText) {
    database::TDatenfeld f;
    f.Caption = QString::fromUtf8(caption);
    f.Groupname = QString::fromUtf8(group);
    f.FieldTyp = kind;
    fields.InsertField(f);
    return f.Tag;
  }
  void valuesAtTwoAddresses(int id) {
    for (int address : {1, 2}) {
      fields.RefID = address;
      fields.WriteValue(id, QStringLiteral("Wert"), QString());
      session.tenant.exec(
          QStringLiteral("insert into VADREIG (ADRESS_ID, EIGENSCHAFT_ID, WERT) values (%1, %2, 'Wert')")
              .arg(address + 10)
              .arg(id));
    }
  }
  std::function<std::optional<QString>(const QString&, const QString&, const QString&)> answering(QStringList texts) {
    return [texts](const QString&, const QString&, const QString&) mutable -> std::optional<QString> {
      return texts.takeFirst();
    };
  }

  database::testing::SessionTenant session{QStringLiteral("administration")};
  database::TSQLDatenfelder fields{*session.transaction, QStringLiteral("DE_DE")};
  database::TIBData strings;
};

TEST_F(AdministrationTest, GroupsAreUniqueWithoutRegardToCaseAndTheFieldPageWaitsForOne) {
  Tqv_datenfelder form(fields, &strings, QStringLiteral("Software\\korrand\\velm1\\Workstation\\Test"));
  form.InitGruppen();
  EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.pageFelder)));
  form.askText = answering({"Technik", "TECHNIK"});
  form.Button2Click();
  EXPECT_TRUE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.pageFelder)));
  ScriptedMessages messages;
  messages.expect(ui::mrOk, "Gleichnamige Gruppen sind nicht erlaubt.");
  form.Button2Click();
  EXPECT_EQ(fields.LoadGroups(), QStringList{"Technik"});
  EXPECT_EQ(form.grouplist->topLevelItemCount(), 1);
  EXPECT_EQ(form.CoolBar1->bandCount(), 1) << "the new group is shown in the preview";
}

TEST_F(AdministrationTest, DeletingAGroupOrAFieldSaysSoAndTakesTheValuesAtEveryAddress) {
  fields.AddGroup("Technik");
  const int kept = insert("Baujahr", "Technik");
  const int gone = insert("Modell", "Technik");
  valuesAtTwoAddresses(gone);
  valuesAtTwoAddresses(kept);
  Tqv_datenfelder form(fields, &strings, QStringLiteral("Software\\korrand\\velm1\\Workstation\\Test"));
  form.InitGruppen();
  form.grouplist->setCurrentItem(form.grouplist->topLevelItem(0));
  form.PageControl1->setCurrentWidget(form.pageFelder);
  ASSERT_EQ(form.fieldlist->topLevelItemCount(), 2);
  form.fieldlist->setCurrentItem(form.fieldlist->topLevelItem(1));  // "Modell"

  ScriptedMessages messages;
  messages.expect(ui::mrOk, "Seine Werte werden dabei bei allen Adressen gelöscht.");
  form.Button1Click();
  for (const char* table : {"FIELDVALS", "VADREIG"})
    EXPECT_EQ(
        session.tenant
            .scalar(
                QStringLiteral("select count(*) from %1 where EIGENSCHAFT_ID = %2").arg(QLatin1String(table)).arg(gone))
            .toInt(),
        0)
        << table;
  EXPECT_EQ(count("select count(*) from FIELDVALS"), 2) << "the other field keeps its values";
  EXPECT_EQ(form.fieldlist->topLevelItemCount(), 1);

  form.PageControl1->setCurrentWidget(form.pageGruppen);
  form.grouplist->setCurrentItem(form.grouplist->topLevelItem(0));
  messages.expect(ui::mrYes, "bei allen Adressen gelöscht");
  messages.expect(ui::mrYes, "Gruppe \"Technik\" wirklich unwiderruflich löschen?");
  form.Button3Click();
  EXPECT_EQ(count("select count(*) from FIELDVALS"), 0);
  EXPECT_EQ(count("select count(*) from VADREIG"), 0);
  EXPECT_EQ(count("select count(*) from EIGENSCHAFT"), 0);
  EXPECT_TRUE(fields.LoadGroups().isEmpty());
  EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.pageFelder)));
}

TEST_F(AdministrationTest, ANewFieldIsStoredAndShownInThePreview) {
  fields.AddGroup("Technik");
  Tqv_datenfelder form(fields, &strings, QStringLiteral("Software\\korrand\\velm1\\Workstation\\Test"));
  form.InitGruppen();
  form.grouplist->setCurrentItem(form.grouplist->topLevelItem(0));
  form.grouplistDblClick();
  form.PageControl1->setCurrentWidget(form.pageFelder);
  whenModal<Tfieldsetup>([](Tfieldsetup& d) {
    d.fieldname->setText("Baujahr");
    d.Button1->click();
  });
  form.Button4Click();
  EXPECT_EQ(fields.LoadGroupFields("Technik").size(), 1u);
  ASSERT_EQ(form.fieldlist->topLevelItemCount(), 1);
  EXPECT_EQ(form.fieldlist->topLevelItem(0)->text(0), "Baujahr");
  TGruppe* technik = form.gruppen().groupNamed("Technik");
  EXPECT_NE(technik->Frame->Panel3->findChild<QLineEdit*>("text0"), nullptr) << "the preview shows the new field";
}

TEST_F(AdministrationTest, ACustomerInformationWithPresetsNeedsTwoAndIsGoneAgainWhenItsEntryIsUndone) {
  Tqv_kdrinfo form(fields);
  QStringList bubbles;
  form.bubble = [&](QWidget* at, const QString& title, const QString&) {
    bubbles.append(at->objectName() + "|" + title);
  };
  form.askText = answering({"Holz", "Metall"});
  form.NewClick();
  form.ki_werte->click();
  form.ValueAddClick();
  EXPECT_EQ(bubbles, QStringList{"name|Bitte gebe einen Namen ein."});
  form.name->setText("Material");
  form.ValueAddClick();
  EXPECT_EQ(count("select count(*) from EIGENSCHAFT where GRUPPE is null and EART = 2"), 1)
      << "the first preset stores the definition";
  form.NextClick();
  EXPECT_EQ(bubbles.last(), "valueGrid|Bitte füge Vorgabewerte hinzu.");

  ScriptedMessages messages;
  messages.expect(ui::mrYes, "Änderungen zurücksetzen?");
  form.PreviousClick();
  EXPECT_EQ(count("select count(*) from EIGENSCHAFT"), 0);
  EXPECT_EQ(count("select count(*) from EVALUE"), 0);

  form.askText = answering({"Holz", "Metall"});
  form.NewClick();
  form.name->setText("Material");
  form.ki_werte->click();
  form.ValueAddClick();
  form.ValueAddClick();
  form.NextClick();
  EXPECT_EQ(form.pages->currentIndex(), 0);
  EXPECT_EQ(fields.LoadCustomerInfoFields().size(), 1u);
  EXPECT_EQ(fields.LoadPresets(fields.LoadCustomerInfoFields().front().Tag).size(), 2u);
}

TEST_F(AdministrationTest, DeletingACustomerInformationTakesItsValuesAndGroupFieldsAreNotListed) {
  insert("Gruppenfeld", "Technik");
  const int merkmal = insert("Branche alt", "");
  valuesAtTwoAddresses(merkmal);
  Tqv_kdrinfo form(fields);
  ASSERT_EQ(form.fieldGrid->topLevelItemCount(), 1);
  EXPECT_EQ(form.fieldGrid->topLevelItem(0)->text(0), "Branche alt");
  ScriptedMessages messages;
  messages.expect(ui::mrYes, "bei allen Adressen gelöscht");
  form.DeleteClick();
  for (const char* table : {"EIGENSCHAFT", "FIELDVALS", "VADREIG"})
    EXPECT_EQ(session.tenant
                  .scalar(QStringLiteral("select count(*) from %1 where EIGENSCHAFT_ID = %2")
                              .arg(QLatin1String(table))
                              .arg(merkmal))
                  .toInt(),
              0)
        << table;
  EXPECT_EQ(form.fieldGrid->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace velmora::desk
