// Appointments in the program as it is put together: "Neuer Termin" on the
// main window opens the appointment form for the current address, the saved
// appointment is a TERMIN row of that address, and "Terminüberblick" lists
// it. With VELMORA_SCREENSHOT_DIR set the test keeps a picture of the form's
// edit page there.

#include "contacts/appointmentform/frm_termin.h"
#include "contacts/contactform/frm_kontakt.h"
#include "core/forms/tests/modal_helper.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/strings/direct_mru.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using contacts::Tfrm_termin;
using core::testing::whenModal;
using ui::testing::ScriptedMessages;

class AppointmentsProgramTest : public testing::ProgramTest {};

TEST_F(AppointmentsProgramTest, ANewAppointmentForAnAddressIsSavedAndListed) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool ran = false;
    bool saved = false;
    int address = 0;
    QStringList rows;
    QStringList listed;
  } seen;
  const QDate tomorrow = QDate::currentDate().addDays(1);

  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              seen.ran = true;
              auto* card = window.findChild<TAddressCard*>();
              database::TDATA* data = database::DATA();
              if (card == nullptr || data == nullptr) return;
              enterCompany(window, *card, QStringLiteral("Meier GmbH"));
              window.Speichern1Click();
              seen.address = data->CurrentAdressId();

              whenModal<Tfrm_termin>([&](Tfrm_termin& form) {
                form.btn_outside->click();
                form.trm_datum->setDate(tomorrow);
                form.trm_betreff->setText(QStringLiteral("Besuch bei Meier"));
                form.trm_note->setPlainText(QStringLiteral("Neue Preisliste mitnehmen"));
                form.resize(880, 520);
                QApplication::processEvents();
                testing::keepScreenshot(form, "appointment-form.png");
                seen.saved = form.btn_napClick();
                form.btn_close->click();
              });
              window.action(QStringLiteral("Neu1"))->trigger();

              db::Statement query(*data->TERMIN->transaction(),
                                  QStringLiteral("select ADRESS_IDV || '|' || ART || '|' || USETIME || '|' || "
                                                 "BETREFF || '|' || DATUM from TERMIN"));
              db::Cursor cursor = query.openCursor();
              while (cursor.fetch()) seen.rows << cursor.value(0).toString();

              whenModal<Tfrm_termin>([&](Tfrm_termin& form) {
                for (int i = 0; i < form.trm_grid->topLevelItemCount(); ++i)
                  seen.listed << form.trm_grid->topLevelItem(i)->text(Tfrm_termin::ColSubject);
                form.btn_close->click();
              });
              window.action(QStringLiteral("Liste1"))->trigger();
            }),
            0);

  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.saved);
  EXPECT_EQ(
      seen.rows,
      QStringList{QStringLiteral("%1|3|0|Besuch bei Meier|%2").arg(seen.address).arg(tomorrow.toString(Qt::ISODate))});
  EXPECT_EQ(seen.listed, QStringList{QStringLiteral("Besuch bei Meier")});
}

TEST_F(AppointmentsProgramTest, TheFollowUpOfANewContactIsANewAppointmentForItsAddress) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool ran = false;
    bool contactSaved = false;
    bool appointmentSaved = false;
    int address = 0;
    int person = -1;
    QStringList rows;
  } seen;

  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              seen.ran = true;
              auto* card = window.findChild<TAddressCard*>();
              database::TDATA* data = database::DATA();
              if (card == nullptr || data == nullptr) return;
              enterCompany(window, *card, QStringLiteral("Kunze KG"));
              window.Speichern1Click();
              seen.address = data->CurrentAdressId();
              db::Statement person(*data->TERMIN->transaction(),
                                   QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME) values (:ID, 'Eva', "
                                                  "'Berg')"));
              person.setParam(QStringLiteral("ID"), seen.address);
              person.execute();
              db::Statement added(*data->TERMIN->transaction(), QStringLiteral("select max(AP_ID) from AP"));
              db::Cursor key = added.openCursor();
              if (key.fetch()) seen.person = key.value(0).toInt();

              whenModal<contacts::Tfrm_kontakt>([&](contacts::Tfrm_kontakt& form) {
                form.konaktart->setCurrentText(QStringLiteral("Telefonat"));
                form.k_grund->setCurrentText(QStringLiteral("Angebot"));
                seen.contactSaved = form.saveClick();
                if (!seen.contactSaved) form.close();
              });
              // "Neuer Termin" is the contact's preselected follow-up.
              whenModal<Tfrm_termin>([&](Tfrm_termin& form) {
                form.btn_task->click();
                form.trm_betreff->setText(QStringLiteral("Angebot schicken"));
                seen.appointmentSaved = form.btn_napClick();
                form.btn_close->click();
              });
              window.action(QStringLiteral("NeuerKontakt1"))->trigger();

              db::Statement query(*data->TERMIN->transaction(),
                                  QStringLiteral("select ADRESS_IDV || '|' || AP || '|' || ART || '|' || BETREFF "
                                                 "from TERMIN"));
              db::Cursor cursor = query.openCursor();
              while (cursor.fetch()) seen.rows << cursor.value(0).toString();
            }),
            0);

  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.contactSaved);
  EXPECT_TRUE(seen.appointmentSaved);
  // The appointment is with the person the contact was held with.
  ASSERT_GT(seen.person, 0);
  EXPECT_EQ(seen.rows, QStringList{QStringLiteral("%1|%2|5|Angebot schicken").arg(seen.address).arg(seen.person)});
}

}  // namespace
}  // namespace velmora::desk
