// Complaints in the program as it is put together: "Neue Reklamation..." of
// the main window with the first reason made in the reasons editor, the
// follow-up action "Neue Reklamation" of a saved contact, and changing a
// complaint from its contact in the contact history.

#include "contacts/complaints/qt_complaint.h"
#include "contacts/complaints/qt_complaint_reasons.h"
#include "contacts/contactform/frm_kontakt.h"
#include "core/forms/tests/modal_helper.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/strings/direct_mru.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/db/testing/query_rows.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using contacts::Tfrm_kontakt;
using contacts::Tqt_complaint;
using contacts::Tqt_complaint_reasons;
using core::testing::whenModal;
using ui::testing::ScriptedMessages;

// Refused inputs are recorded instead of shown.
void recordBubbles(Tqt_complaint& dialog, QStringList& bubbles) {
  dialog.bubble = [&bubbles](QWidget*, const QString& title, const QString&) { bubbles << title; };
}

void addReason(Tqt_complaint& dialog, const QString& reason) {
  for (QAction* item : dialog.addreg->actions())
    if (item->data().toString() == reason) item->trigger();
}

class ComplaintsProgramTest : public testing::ProgramTest {};

TEST_F(ComplaintsProgramTest, ComplaintsAreRecordedFromTheMenuAndAsAFollowUpAndChangedFromTheirContact) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool ran = false;
    QStringList menuWithoutReasons, history, bubbles;
    int listedInDialog = -1;
  } seen;
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              seen.ran = true;
              auto* card = window.findChild<TAddressCard*>();
              if (card == nullptr || database::DATA() == nullptr) return;
              enterCompany(window, *card, QStringLiteral("Meier GmbH"));
              window.Speichern1Click();

              // The first complaint: its reason made in the editor from the dialog.
              whenModal<Tqt_complaint>([&](Tqt_complaint& dialog) {
                recordBubbles(dialog, seen.bubbles);
                for (const QAction* item : dialog.addreg->actions()) seen.menuWithoutReasons << item->text();
                whenModal<Tqt_complaint_reasons>([](Tqt_complaint_reasons& editor) {
                  editor.btn_new->click();
                  editor.edt_reason->setText(QStringLiteral("Kabel defekt"));
                  editor.btn_save->click();
                  editor.btn_close->click();
                });
                dialog.addreg->actions().first()->trigger();
                addReason(dialog, QStringLiteral("Kabel defekt"));
                dialog.Ergebnisfld->setCurrentText(QStringLiteral("Ersatz geliefert"));
                dialog.btn_ok->click();
                if (dialog.isVisible()) dialog.hide();
              });
              window.action(QStringLiteral("NeueReklamation1"))->trigger();

              // A call whose follow-up is a complaint.
              whenModal<Tfrm_kontakt>([](Tfrm_kontakt& form) {
                form.konaktart->setCurrentText(QStringLiteral("Telefonat"));
                form.k_grund->setCurrentText(QStringLiteral("Beschwerde"));
                for (QAction* item : form.btn_process->menu()->actions())
                  if (item->text() == QLatin1String("Neue Reklamation")) item->trigger();
                if (!form.saveClick()) form.close();
              });
              whenModal<Tqt_complaint>([&](Tqt_complaint& dialog) {
                recordBubbles(dialog, seen.bubbles);
                addReason(dialog, QStringLiteral("Kabel defekt"));
                dialog.Ergebnisfld->setCurrentText(QStringLiteral("Ersatz geliefert"));
                dialog.btn_ok->click();
                if (dialog.isVisible()) dialog.hide();
              });
              window.action(QStringLiteral("NeuerKontakt1"))->trigger();

              // The history, and the first complaint changed from its contact.
              whenModal<Tfrm_kontakt>([&](Tfrm_kontakt& form) {
                for (int i = 0; i < form.cxGrid1->topLevelItemCount(); ++i)
                  seen.history << form.cxGrid1->topLevelItem(i)->text(1);
                form.cxGrid1->setCurrentItem(
                    form.cxGrid1->findItems(QStringLiteral("Reklamation"), Qt::MatchExactly, 1).value(0));
                whenModal<Tqt_complaint>([&](Tqt_complaint& dialog) {
                  recordBubbles(dialog, seen.bubbles);
                  seen.listedInDialog = dialog.ListView1->topLevelItemCount();
                  dialog.Ergebnisfld->setCurrentText(QStringLiteral("Gutschrift"));
                  dialog.btn_ok->click();
                  if (dialog.isVisible()) dialog.hide();
                });
                form.SpeedButton16Click();
                form.close();
              });
              window.action(QStringLiteral("KontaktefrdiesenKundenansehen1"))->trigger();
            }),
            0);

  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.bubbles.isEmpty()) << seen.bubbles.join(u',').toStdString();
  EXPECT_EQ(seen.menuWithoutReasons, QStringList{QStringLiteral("&Reklamationsgründe bearbeiten...")});
  QStringList kinds = seen.history;
  kinds.sort();
  EXPECT_EQ(kinds, (QStringList{"Reklamation", "Reklamation", "Telefonat"}));
  EXPECT_EQ(seen.listedInDialog, 1);
  EXPECT_EQ(db::testing::committedRows(tenantFile, QStringLiteral("select count(*) from COMPLIANT C join KONTAKT K "
                                                                  "on K.KONTAKT_ID = C.KONTAKT_ID where "
                                                                  "K.OBJECTTYP = 'Reklamation'")),
            QStringList{QStringLiteral("2")});
  EXPECT_EQ(db::testing::committedRows(tenantFile, QStringLiteral("select count(*) from KONTAKT where KONTAKTINHALT "
                                                                  "containing 'Ergebnis : Gutschrift'")),
            QStringList{QStringLiteral("1")});
}

}  // namespace
}  // namespace velmora::desk
