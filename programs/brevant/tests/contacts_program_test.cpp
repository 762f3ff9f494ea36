// The contact history in the program as it is put together: contacts of
// several kinds are recorded for a company and for a private person through
// the main window's commands, and "Kontakte" shows each address its own
// when it is opened again. With VELMORA_SCREENSHOT_DIR set the test keeps
// pictures of the history and of a contact on the edit page there.

#include "contacts/appointmentform/frm_termin.h"
#include "contacts/contactform/frm_kontakt.h"
#include "core/forms/tests/modal_helper.h"
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/strings/direct_mru.h"
#include "desk/addresscard/address_card.h"
#include "desk/entryframes/frame_private_person.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/brevant_modules.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using contacts::Tfrm_kontakt;
using core::testing::whenModal;
using ui::testing::ScriptedMessages;

struct Contact {
  const char* kind;
  const char* reason;
  const char* body;  // HTML, as typed with formatting
};

// "Neuer Kontakt" for the current address, filled in and saved.
void recordContact(Tfrm_kdr1& window, const Contact& contact) {
  whenModal<Tfrm_kontakt>([contact](Tfrm_kontakt& form) {
    form.konaktart->setCurrentText(QString::fromUtf8(contact.kind));
    form.k_grund->setCurrentText(QString::fromUtf8(contact.reason));
    form.kontakt_edit->setHtml(QString::fromUtf8(contact.body));
    if (!form.saveClick()) form.close();
  });
  // The new contact's preselected follow-up "Neuer Termin" opens the
  // appointment form on a new appointment; none is made here.
  whenModal<contacts::Tfrm_termin>([](contacts::Tfrm_termin& form) {
    ScriptedMessages answers;
    answers.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
    form.close();
  });
  window.action(QStringLiteral("NeuerKontakt1"))->trigger();
}

// "Kontakte" for the current address: the kinds and reasons listed, newest
// first; `look` runs on the shown form before it is closed.
QStringList history(Tfrm_kdr1& window, const std::function<void(Tfrm_kontakt&)>& look = {}) {
  QStringList rows;
  whenModal<Tfrm_kontakt>([&rows, look](Tfrm_kontakt& form) {
    for (int i = 0; i < form.cxGrid1->topLevelItemCount(); ++i)
      rows << form.cxGrid1->topLevelItem(i)->text(1) + QLatin1Char('|') + form.cxGrid1->topLevelItem(i)->text(2);
    if (look) look(form);
    form.close();
  });
  window.action(QStringLiteral("KontaktefrdiesenKundenansehen1"))->trigger();
  return rows;
}

class ContactsProgramTest : public testing::ProgramTest {};

TEST_F(ContactsProgramTest, ContactsOfACompanyAndAPrivatePersonAreRecordedAndShownAgain) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool ran = false;
    QStringList company, person, companyAgain;
    QString editedBody;
    bool editedBold = false;
  } seen;

  EXPECT_EQ(runProgram([&](Tfrm_kdr1& shown) {
              Tfrm_kdr1* window = &shown;
              seen.ran = true;
              auto* card = window->findChild<TAddressCard*>();
              database::TDATA* data = database::DATA();
              if (card == nullptr || data == nullptr) return;

              enterCompany(*window, *card, QStringLiteral("Meier GmbH"));
              window->Speichern1Click();
              const int meier = data->CurrentAdressId();
              recordContact(*window, {"Telefonat", "Angebot", "Rückruf wegen <b>Angebot 2024-17</b>"});
              recordContact(*window, {"Besuch", "Messe",
                                      "<p>Besuch am Stand:</p><ul><li><i>Neue Preisliste</i></li><li>Muster "
                                      "<b>bis Freitag</b></li></ul>"});
              recordContact(*window, {"Brief", "Lieferung", "Lieferschein nachgereicht"});

              window->NeuerKunde1Click();
              card->rdn_mrs->click();
              type(card->Frame_PrivatePerson1->kdr_name2, QStringLiteral("Sommer"));
              card->kdr_adrart->setFocus();
              card->kdr_adrart->lineEdit()->selectAll();
              QTest::keyClicks(card->kdr_adrart->lineEdit(), "Kunde");
              window->Speichern1Click();
              recordContact(*window, {"EMail", "Anfrage", "Fragt nach einem Termin im Mai."});
              seen.person = history(*window);

              if (!data->GotoAdresse(meier)) return;
              seen.company = history(*window, [&](Tfrm_kontakt& form) {
                form.resize(1100, 680);
                form.setPageView(false);  // the body as text beside the list
                QApplication::processEvents();
                testing::keepScreenshot(form, "contact-history.png");
                // The visit, with its formatted body, on the edit page.
                for (int i = 0; i < form.cxGrid1->topLevelItemCount(); ++i)
                  if (form.cxGrid1->topLevelItem(i)->text(1) == QLatin1String("Besuch"))
                    form.cxGrid1->setCurrentItem(form.cxGrid1->topLevelItem(i));
                form.SpeedButton16Click();
                QApplication::processEvents();
                testing::keepScreenshot(form, "contact-form.png");
                seen.editedBody = form.kontakt_edit->toPlainText();
                seen.editedBold = form.kontakt_edit->toHtml().contains(QStringLiteral("font-weight:700"));
                messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
              });
              seen.companyAgain = history(*window);
            }),
            0);

  ASSERT_TRUE(seen.ran);
  // All recorded today: newest first is by kind within the day.
  EXPECT_EQ(seen.company, (QStringList{"Besuch|Messe", "Brief|Lieferung", "Telefonat|Angebot"}));
  EXPECT_EQ(seen.person, QStringList{"EMail|Anfrage"}) << "each address shows its own contacts";
  EXPECT_EQ(seen.companyAgain, seen.company) << "closing the edit page unchanged keeps the contact";
  EXPECT_TRUE(seen.editedBody.contains(QStringLiteral("Neue Preisliste")));
  EXPECT_TRUE(seen.editedBold) << "the body keeps its formatting";
}

}  // namespace
}  // namespace velmora::desk
