// Data fields in the program as it is put together: the administrator
// defines two groups with fields in "Gruppen und Datenfelder pflegen", shows
// them on the card, enters values for a company, saves, moves to another
// address and back and sees them again. With VELMORA_SCREENSHOT_DIR set the
// test keeps a picture of the card with the two groups there.

#include "core/controls/band_bar.h"
#include "core/forms/tests/modal_helper.h"
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/datafieldforms/fieldsetup.h"
#include "desk/datafieldforms/qv_datenfelder.h"
#include "desk/datafields/field_controls.h"
#include "desk/datafields/group_frames.h"
#include "desk/datafields/gruppen.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/testing/temp_database.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/brevant_modules.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using database::TFieldTyp;
using ui::testing::ScriptedMessages;

struct FieldSpec {
  const char* caption;
  TFieldTyp kind;
  QStringList presets;
};

class DataFieldsProgramTest : public testing::ProgramTest {
 protected:
  // In the administration: a new group and its fields, each through the
  // definition dialog.
  static void defineGroup(Tqv_datenfelder& form, const QString& group, const std::vector<FieldSpec>& specs) {
    form.askText = [group](const QString&, const QString&, const QString&) -> std::optional<QString> { return group; };
    form.Button2Click();
    form.grouplist->setCurrentItem(form.grouplist->findItems(group, Qt::MatchExactly).front());
    form.PageControl1->setCurrentWidget(form.pageFelder);
    for (const FieldSpec& spec : specs) {
      whenModal<Tfieldsetup>([spec](Tfieldsetup& d) {
        d.fieldname->setText(QString::fromUtf8(spec.caption));
        d.checkKind(spec.kind);
        d.UpdatePages();
        d.ListBox1->addItems(spec.presets);
        d.Button1->click();
      });
      form.Button4Click();
    }
    form.PageControl1->setCurrentWidget(form.pageGruppen);
  }

  template <class W>
  static W* field(tgruppen& groups, const char* group, const char* name) {
    return groups.groupNamed(QString::fromUtf8(group))->Frame->template findChild<W*>(QString::fromUtf8(name));
  }
};

TEST_F(DataFieldsProgramTest, GroupsDefinedInTheAdministrationKeepTheValuesOfEachAddress) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool ran = false;
    QStringList groupsOnCard;
    QString model, price, term, note, delivery;
    QString modelAtSecond;
    QString storedPrice;
    int fieldsInDatabase = -1;
    bool movedBack = false;
  } seen;

  EXPECT_EQ(runProgram([&](Tfrm_kdr1& shown) {
              Tfrm_kdr1* window = &shown;
              seen.ran = true;
              window->resize(1400, 900);
              auto* card = window->findChild<TAddressCard*>();
              auto* desk = window->findChild<TDataFieldDesk*>();
              database::TDATA* data = database::DATA();
              if (card == nullptr || desk == nullptr || data == nullptr) return;

              // A first company, so that the card has an address to show the groups on.
              enterCompany(*window, *card, QStringLiteral("Meier GmbH"));
              window->Speichern1Click();
              const int meier = data->CurrentAdressId();

              whenModal<Tqv_datenfelder>([](Tqv_datenfelder& form) {
                defineGroup(form, QStringLiteral("Technik"),
                            {{"Modell", TFieldTyp::ftText, {}},
                             {"Lieferung", TFieldTyp::ftoDate, {}},
                             {"Preis", TFieldTyp::ftMoney, {}}});
                defineGroup(form, QStringLiteral("Vertrag"),
                            {{"Laufzeit", TFieldTyp::ftDropDown, {"12 Monate", "24 Monate"}},
                             {"Bemerkung", TFieldTyp::ftNote, {}}});
                form.close();
              });
              window->action(QStringLiteral("DatenfelderundGruppen1"))->trigger();
              window->action(QStringLiteral("AlleGruppenanzeigen1"))->trigger();
              tgruppen& groups = *desk->groups();
              for (int band = 0; band < card->CoolBar1->bandCount(); ++band) {
                QString caption;
                groups.GetGroupCaption(card->CoolBar1->imageIndex(band), caption);
                seen.groupsOnCard.append(caption);
              }

              // Typing into a data field starts "Adresse ändern"; saving keeps the values.
              auto* model = field<QLineEdit>(groups, "Technik", "text1");
              model->setFocus();
              QTest::keyClicks(model, "X200");
              field<TCalcEdit>(groups, "Technik", "mask2")->setText(QStringLiteral("1499,90"));
              field<TPlannerDatePicker>(groups, "Technik", "date0")->setDate(QDate(2024, 3, 5));
              field<QComboBox>(groups, "Vertrag", "combo1")->setCurrentIndex(1);
              field<TNoteMemo>(groups, "Vertrag", "me0")
                  ->setLines({QStringLiteral("Rahmenvertrag"), QStringLiteral("jährlich")});
              window->Speichern1Click();

              enterCompany(*window, *card, QStringLiteral("Schulz KG"), QStringLiteral("Hamburg"));
              window->Speichern1Click();
              seen.modelAtSecond = field<QLineEdit>(groups, "Technik", "text1")->text();

              // Back to the first company, as the search result moves the card.
              seen.movedBack = data->CurrentAdressId() != meier && data->GotoAdresse(meier);
              // For the picture the user has hidden "Infos" and put the two groups side by side.
              desk->info()->btncloseClick();
              core::TBandBar& bar = *card->CoolBar1;
              bar.setBandWidth(bar.bandOfImage(groups.groupNamed("Technik")->GroupIndex), bar.width() / 2);
              for (int i = 0; i < 3; ++i) QApplication::processEvents();  // the bands settle beside the scroll bar
              testing::keepScreenshot(*window, "data-field-groups.png");
              seen.model = field<QLineEdit>(groups, "Technik", "text1")->text();
              seen.price = field<TCalcEdit>(groups, "Technik", "mask2")->text();
              seen.delivery = field<TPlannerDatePicker>(groups, "Technik", "date0")->text();
              seen.term = field<QComboBox>(groups, "Vertrag", "combo1")->currentText();
              seen.note = field<TNoteMemo>(groups, "Vertrag", "me0")->toPlainText();
              seen.storedPrice =
                  desk->sql().GetFieldValue(desk->sql().LoadGroupFields("Technik").at(2).Tag, data->CurrentAdressId());
              seen.fieldsInDatabase = data->CountRecords(QStringLiteral("select * from EIGENSCHAFT"), QString());
            }),
            0);

  ASSERT_TRUE(seen.ran);
  EXPECT_EQ(seen.fieldsInDatabase, 5);
  EXPECT_EQ(seen.groupsOnCard, (QStringList{"Adresse", "Infos", "Technik", "Vertrag"}));
  EXPECT_TRUE(seen.modelAtSecond.isEmpty()) << "the other address has no values";
  ASSERT_TRUE(seen.movedBack);
  EXPECT_EQ(seen.model, "X200");
  EXPECT_EQ(seen.price, "1499,90");
  EXPECT_EQ(seen.storedPrice, "1499.90");
  EXPECT_EQ(seen.delivery, "05.03.2024");
  EXPECT_EQ(seen.term, "24 Monate");
  EXPECT_EQ(seen.note, "Rahmenvertrag\njährlich");
}

}  // namespace
}  // namespace velmora::desk
