// The main window's appointment page in the program as it is put together:
// an appointment made for today shows in the list, opens from it, and
// completing it takes it off the list. With VELMORA_SCREENSHOT_DIR set the
// test keeps a picture of the main window with its appointments there.

#include "contacts/appointmentform/frm_termin.h"
#include "core/forms/tests/modal_helper.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/session/system_data.h"
#include "database/users/velm_user.h"
#include "desk/addresscard/address_card.h"
#include "desk/appointments/appointment_services.h"
#include "desk/mainwindow/appointment_page.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using contacts::Tfrm_termin;
using core::testing::whenModal;
using ui::testing::ScriptedMessages;

class AppointmentPageProgramTest : public testing::ProgramTest {};

// Lets the appointment manager's fill run until the list shows `rows` rows.
bool waitForRows(Tfrm_kdr1& window, int rows) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    const AppointmentServices* list = window.appointmentPage().services();
    if (list != nullptr && !list->isLoading() && window.list_engaging->topLevelItemCount() == rows) return true;
  }
  return false;
}

bool newAppointment(Tfrm_kdr1& window, const QString& subject) {
  bool saved = false;
  whenModal<Tfrm_termin>([subject, &saved](Tfrm_termin& form) {
    form.btn_outside->click();
    form.chk_usetime->setChecked(false);  // all day: today whatever the clock says
    form.trm_datum->setDate(QDate::currentDate());
    form.trm_betreff->setText(subject);
    saved = form.btn_napClick();
    if (saved)
      form.btn_close->click();
    else
      static_cast<QDialog&>(form).reject();
  });
  window.action(QStringLiteral("Neu1"))->trigger();
  return saved;
}

TEST_F(AppointmentPageProgramTest, TodaysAppointmentIsListedOpenedAndCompleted) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool ran = false;
    bool saved = false;
    bool listed = false;
    QStringList subjects;
    QString opened;
    bool completed = false;
  } seen;

  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              seen.ran = true;
              auto* card = window.findChild<TAddressCard*>();
              if (card == nullptr) return;
              enterCompany(window, *card, QStringLiteral("Meier GmbH"));
              window.Speichern1Click();
              seen.saved = newAppointment(window, QStringLiteral("Angebot besprechen"));
              seen.listed = waitForRows(window, 1);
              for (int i = 0; i < window.list_engaging->topLevelItemCount(); ++i)
                seen.subjects << window.list_engaging->topLevelItem(i)->text(4);
              window.resize(1200, 760);
              QApplication::processEvents();
              testing::keepScreenshot(window, "appointment-page.png");

              window.list_engaging->setCurrentItem(window.list_engaging->topLevelItem(0));
              whenModal<Tfrm_termin>([&](Tfrm_termin& form) {
                seen.opened = form.trm_betreff->text();
                // It opens for editing: closing it unchanged discards the edit.
                messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
                form.btn_close->click();
              });
              window.appointmentPage().btn_trm_edit->click();
              waitForRows(window, 1);

              // Completing it (the option AppProtocol is on) records it as
              // a contact and deletes it.
              window.list_engaging->setCurrentItem(window.list_engaging->topLevelItem(0));
              messages.expect(ui::mrYes, QStringLiteral("Wurde dieser Termin erledigt?"));
              window.appointmentPage().btn_trm_delClick();
              seen.completed = waitForRows(window, 0);
            }),
            0);

  ASSERT_TRUE(seen.ran);
  ASSERT_TRUE(seen.saved);
  EXPECT_TRUE(seen.listed);
  EXPECT_EQ(seen.subjects, QStringList{QStringLiteral("Angebot besprechen")});
  EXPECT_EQ(seen.opened, QStringLiteral("Angebot besprechen"));
  EXPECT_TRUE(seen.completed);
}

// After a change of user the list shows the new user's appointments.
TEST_F(AppointmentPageProgramTest, TheListFollowsAChangeOfUser) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool ran = false;
    bool listedForFirst = false;
    bool emptyForSecond = false;
    bool listedAgain = false;
  } seen;

  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              seen.ran = true;
              auto* card = window.findChild<TAddressCard*>();
              database::TSYSTEMDATA* session = database::SYSTEMDATA();
              if (card == nullptr || session == nullptr) return;
              enterCompany(window, *card, QStringLiteral("Meier GmbH"));
              window.Speichern1Click();
              if (!newAppointment(window, QStringLiteral("Angebot besprechen"))) return;
              seen.listedForFirst = waitForRows(window, 1);

              database::TvelmUser& users = session->UserManager();
              const int first = users.User();
              core::TLoginInfo second;
              second.UserId = users.AddUser(QStringLiteral("Bert"), QStringLiteral("Neu"), QString(), QString(),
                                            nullptr, QStringLiteral("Geheim-456"), QStringLiteral("RWD"));
              second.Username = QStringLiteral("Neu Bert");
              users.SetCurrentUser(second);
              users.ApplyCurrentUser();
              seen.emptyForSecond = waitForRows(window, 0);

              core::TLoginInfo back;
              back.UserId = first;
              back.Username = QStringLiteral("Erika Muster");
              users.SetCurrentUser(back);
              users.ApplyCurrentUser();
              seen.listedAgain = waitForRows(window, 1);
            }),
            0);

  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.listedForFirst);
  EXPECT_TRUE(seen.emptyForSecond);
  EXPECT_TRUE(seen.listedAgain);
}

}  // namespace
}  // namespace velmora::desk
