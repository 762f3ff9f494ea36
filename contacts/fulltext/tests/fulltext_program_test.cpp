// The page "Volltextsuche" in the program as it is put together: a search
// typed on the main window lists the contact of another address; its
// address link moves the card there and its title opens the contact form on
// that contact.
#include "contacts/contactform/frm_kontakt.h"
#include "contacts/fulltext/fulltext_page.h"
#include "contacts/fulltext/html_list_controls.h"
#include "contacts/fulltext/vm_fts_controller.h"
#include "core/forms/tests/modal_helper.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/session/system_data.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/dataset/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1252.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"
#include "testsupport/qt_printers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

namespace velmora::desk {
namespace {

class FullTextProgramTest : public testing::ProgramTest {};

int addContact(int adressId, const QString& body) {
  // Writes through the program's own transaction, as its card and forms do not have to be involved
  // for a contact to exist.
  db::Transaction* work = database::SYSTEMDATA()->IBOTransaction();
  db::Statement insert(*work, QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND, KONTAKTINHALT) "
                                             "values (?, 'Telefonat', 'Anruf', ?) returning KONTAKT_ID"));
  insert.setParam(0, adressId);
  insert.setParam(1, text::toCp1252(body));
  insert.execute();
  const int id = insert.output(0).toInt();
  // The search reads through a connection of its own, which sees the row only once it is
  // committed. The retaining commit keeps the program's transaction usable.
  work->commitRetaining();
  return id;
}

TEST_F(FullTextProgramTest, TypeGoAndFollowTheHitToItsAddressAndContact) {
  ui::testing::ScriptedMessages messages;
  // Creating the tenant brings up this message, so its answer must be scripted beforehand.
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  // Filled while the program runs and compared after it has ended. An early return in the callback
  // leaves the -1 values in place, and the expectations below then fail.
  struct Seen {
    bool ran = false;
    QStringList filters;
    int listed = -1;
    int cardAfterLink = -1;
    int contactShown = -1;
  } seen;
  int meier = -1, other = -1, kontakt = -1;
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              seen.ran = true;
              auto* card = window.findChild<TAddressCard*>();
              database::TDATA* data = database::DATA();
              auto* page = window.findChild<contacts::FullTextPage*>();
              if (card == nullptr || data == nullptr || page == nullptr) return;
              enterCompany(window, *card, QStringLiteral("Meier GmbH"));
              // The address is saved before its id is read, because the contact written next
              // refers to it.
              window.Speichern1Click();
              meier = data->CurrentAdressId();
              kontakt = addContact(meier, QStringLiteral("Rückruf wegen Angebot für Frau Müller"));
              // A second address takes the card away from Meier; otherwise following the link
              // would change nothing that could be seen.
              enterCompany(window, *card, QStringLiteral("Andere AG"));
              window.Speichern1Click();
              other = data->CurrentAdressId();

              window.favinfo->setCurrentWidget(window.fts_keywords->parentWidget());
              for (int i = 0; i < window.ftsfilter->count(); ++i) seen.filters << window.ftsfilter->itemText(i);
              type(window.fts_keywords, QStringLiteral("müller"));
              // Connected before the click, so that the end of the search cannot be missed.
              QSignalSpy ended(&page->controller(), &contacts::vmFTSController::OnEndSearch);
              window.fts_go->click();
              if (!ended.wait(20000)) return;
              seen.listed = page->HTMListBox1->count();
              page->HTMListBox1AnchorClick(QStringLiteral("A%1").arg(meier));
              seen.cardAfterLink = data->CurrentAdressId();
              // The address link has left the card on Meier. Moving it away again means that the
              // title link must find both the address and the contact by itself.
              if (!data->GotoAdresse(other)) return;
              // Registered before the click, which does not return while the modal form is open;
              // closing the form in the callback lets it go on.
              core::testing::whenModal<contacts::Tfrm_kontakt>([&](contacts::Tfrm_kontakt& form) {
                // Reads the record the contact dataset stands on while the form is open, that is,
                // the contact being shown.
                seen.contactShown = data->KONTAKT->fieldByName(QStringLiteral("KONTAKT_ID")).value().toInt();
                form.close();
              });
              page->HTMListBox1AnchorClick(QStringLiteral("R0"));
            }),
            0);
  ASSERT_TRUE(seen.ran);
  EXPECT_EQ(seen.filters.mid(0, 2), (QStringList{QStringLiteral("Alle"), QStringLiteral("Telefonat")}));
  EXPECT_EQ(seen.listed, 1);
  EXPECT_EQ(seen.cardAfterLink, meier);
  // Also guards the comparison above: had the run ended early, meier and cardAfterLink would both
  // be -1 and look equal.
  EXPECT_NE(other, meier);
  EXPECT_EQ(seen.contactShown, kontakt);
}

}  // namespace
}  // namespace velmora::desk
