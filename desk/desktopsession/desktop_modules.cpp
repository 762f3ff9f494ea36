#include "desk/desktopsession/desktop_modules.h"

#include "core/agent/merlin.h"
#include "core/log/velmconsole.h"
#include "core/startup/application_tag.h"
#include "core/startup/startup_modules.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/running_subsystem.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "database/users/velm_user.h"
#include "desk/addresscard/address_card.h"
#include "desk/contactpersons/contact_persons_module.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/desktopsession/program_desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/sidepages/side_pages.h"
#include "platform/db/error_text.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QComboBox>
#include <QPointer>

#include <memory>

namespace velmora::desk {

namespace {

// The modules made after the login, until the main window's session takes
// them over. They cannot outlive their session: when the start ends before
// a window took them and the session is already gone at program end, they
// are left to the operating system rather than destroyed over a dead session.
struct StartedModules {
  std::unique_ptr<database::Tdb_STOREDPROC> procedures;
  std::unique_ptr<database::TDATA> data;

  ~StartedModules() {
    if (database::SYSTEMDATA() != nullptr) return;
    (void)data.release();
    (void)procedures.release();
  }
};

StartedModules& startedModules() {
  static StartedModules modules;
  return modules;
}

database::TSYSTEMDATA* connectedSession(const char* step) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session == nullptr || session->IBOTransaction() == nullptr) {
    core::ConsoleLog(QString::fromLatin1(step) + QStringLiteral(": keine angemeldete Sitzung."), 1);
    return nullptr;
  }
  return session;
}

void createStoredProcs() {
  database::TSYSTEMDATA* session = connectedSession("Tdb_STOREDPROC");
  if (session == nullptr) return;
  // Resolved at each call: a user change or a tenant switch gives the
  // session a new work transaction.
  auto procedures = std::make_unique<database::Tdb_STOREDPROC>([session] { return session->IBOTransaction(); });
  procedures->CurrentUser = [session] { return session->UserManager().User(); };
  procedures->LanguageScheme = [] { return database::TSYSTEMDATA::GetLanguageScheme(); };
  startedModules().procedures = std::move(procedures);
}

void createData() {
  database::TSYSTEMDATA* session = connectedSession("TDATA");
  core::TvelmSubSystem* subSystem = database::runningSubSystem();
  if (session == nullptr || subSystem == nullptr) return;
  try {
    auto data = std::make_unique<database::TDATA>(*session, *subSystem);
    data->ActivateDatasets(true);
    startedModules().data = std::move(data);
  } catch (const std::exception& e) {
    // Logged by the module; without it no address can be shown, so the start ends.
    ui::messageBox(ui::MessageKind::Error, QString(),
                   ui::translate("Das Datenmodul kann nicht erstellt werden: %1").arg(db::userMessage(e)),
                   ui::Button::Ok);
    core::applicationTag().abandonStart();
  }
}

// TDATA's links to the window and the assistant. The window may go before
// the module: the links then do nothing.
void linkDataModule(database::TDATA& data, Tfrm_kdr1& window) {
  QPointer<Tfrm_kdr1> shown(&window);
  database::DataModuleHooks& hooks = data.hooks;
  hooks.updateStatusBar = [shown] {
    if (shown) shown->UpdateStatusBar();
  };
  hooks.resetCampaignBox = [shown] {
    if (shown) shown->kdr_telaktion->setCurrentIndex(0);
  };
  hooks.setDataFieldButtons = [shown](bool hasRows) {
    if (!shown) return;
    for (const char* button : {"btn_ki_add", "btn_ki_edit", "btn_ki_del", "btn_ki_delgrp"})
      shown->enableComponent(QLatin1String(button), hasRows);
  };
  hooks.refreshAppointmentList = [shown] {
    if (shown && shown->renewAppointments) shown->renewAppointments();
  };
  hooks.assistantSays = [](const QString& animation, const QString& text) {
    core::Merlin_Do(animation);
    core::Merlin_Speak(text);
  };
}

MainWindowParts makeParts() {
  MainWindowParts parts;
  StartedModules& started = startedModules();
  database::TSYSTEMDATA* session = connectedSession("Tfrm_kdr1");
  core::TvelmSubSystem* subSystem = database::runningSubSystem();
  if (session == nullptr || subSystem == nullptr || !started.data) {
    core::ConsoleLog(QStringLiteral("Tfrm_kdr1: ohne Sitzung und Datenmodul wird kein Hauptfenster erstellt."), 1);
    return parts;
  }
  database::TDATA& data = *started.data;
  auto desktop = std::make_unique<ProgramDesktopSession>(*session, data, *subSystem);
  desktop->adoptModules(std::move(started.procedures), std::move(started.data));
  auto card = std::make_unique<TAddressCard>(data, *session, subSystem->InternalOptions());
  ProgramDesktopSession* desktopView = desktop.get();
  TAddressCard* cardView = card.get();
  // The window owns its data-field part; the start-up builds its groups and
  // loads the standard desktop through it.
  auto dataFields = std::make_shared<QPointer<TDataFieldDesk>>();
  const QString collation = subSystem->InternalOptions().StdLangCollate;
  parts.attach = [desktopView, cardView, dataView = &data, session, dataFields, collation](Tfrm_kdr1& window) {
    cardView->attachTo(window);
    desktopView->attachWindow(window);
    linkDataModule(*dataView, window);
    attachContactPersons(window);
    *dataFields = new TDataFieldDesk(window, *cardView, *dataView, *session, desktopView->userRights(), collation);
    attachSidePages(window, *cardView, *dataView, *session, (*dataFields)->sql());
  };
  parts.initGroups = [dataFields] {
    if (*dataFields) (*dataFields)->InitGroups();
  };
  parts.loadScheme = [dataFields](const QString& scheme) {
    if (*dataFields) (*dataFields)->LadeSchemaCommon(scheme);
  };
  parts.session = std::move(desktop);
  parts.card = std::move(card);
  return parts;
}

}  // namespace

void registerDesktopModules(core::StartupModules& modules) {
  modules.createStoredProcs = createStoredProcs;
  modules.createData = createData;
  registerMainWindowModule(modules, makeParts);
}

}  // namespace velmora::desk
