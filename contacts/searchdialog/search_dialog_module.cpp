/*
 * Connects the search dialog with the running program: registration stores callbacks, the start-up
 * callback builds the dialog with its services and list storage, and the window commands run it.
 * Guarded pointers to the main window and the dialog are the shared state; they become null when
 * their object is destroyed, so users test them first. The attachment callback must have stored
 * the main window before the dialog is made if the dialog is to receive that window and its user
 * rights.
 */
#include "contacts/searchdialog/search_dialog_module.h"

#include "contacts/addresslists/address_list_hooks.h"
#include "contacts/searchdialog/frm_suchen.h"
#include "contacts/searchdialog/search_list_storage.h"
#include "contacts/selection/find_datafield.h"
#include "contacts/telephonydialogs/qd_search_tel.h"
#include "core/agent/merlin.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/startup/startup_modules.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/helpers/list_dialogs.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_attachments.h"
#include "desk/telephony/tapi_services.h"
#include "platform/dataset/dataset.h"

#include <QCoreApplication>
#include <QPointer>

namespace velmora::contacts {

namespace {

QPointer<desk::Tfrm_kdr1>& mainWindow() {
  static QPointer<desk::Tfrm_kdr1> window;
  return window;
}

QPointer<Tfrm_suchen>& dialogInstance() {
  static QPointer<Tfrm_suchen> dialog;
  return dialog;
}

// The search result becomes the main window's: SQL_SEARCH gets the
// selection and the window walks through it.
void activateSearchResult(const QStringList& sql) {
  // Without a data module or its search query the result is dropped silently and the main window
  // is not switched.
  database::TDATA* data = database::DATA();
  if (data == nullptr || data->SQL_SEARCH == nullptr) return;
  try {
    // The old result is closed before its SQL is replaced. The window is switched only after
    // Open() succeeded; an exception is logged and skips that step.
    data->SQL_SEARCH->Close();
    data->SQL_SEARCH->setSql(sql.join(u'\n'));
    data->SQL_SEARCH->Open();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_suchen.SearchResult"));
    return;
  }
  if (mainWindow()) mainWindow()->SetSearchResultActive(true);
}

// The telephony check runs once, while the services are put together; if the service is not
// running then, phoneNumberSearch stays unset for this dialog. The callbacks for data module and
// session fetch their object on each call instead and cope with null.
SearchDialogServices programServices() {
  SearchDialogServices services;
  services.loadStructure = [](QString* error) { return loadSelectionStructure(error); };
  services.locateAddress = [](int AdressId) {
    database::TDATA* data = database::DATA();
    return data != nullptr && data->GotoAdresse(AdressId);
  };
  services.refreshDatabases = [] {
    if (database::TSYSTEMDATA* session = database::SYSTEMDATA()) session->RefreshDatabases();
  };
  services.activateSearchResult = activateSearchResult;
  // The phone-number search while the telephony service runs (option UseCTI).
  if (desk::TTapiServices* tapi = desk::ActiveTapiServices(); tapi != nullptr && tapi->Run)
    services.phoneNumberSearch = [] { return ShowPhoneNumberSearch(dialogInstance().data()); };
  services.assistant = [](const QString& gesture, const QString& text) {
    core::Merlin_Do(gesture);
    if (!text.isEmpty()) core::Merlin_Speak(text);
  };
  return services;
}

void createSearchForm() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  // Leaving here keeps dialogInstance() null, and runSearchCommand then does nothing.
  if (session == nullptr || session->IBOTransaction() == nullptr) {
    core::ConsoleLog(QStringLiteral("Tfrm_suchen: ohne Sitzung keine Suche."), 1);
    return;
  }
  database::TvmCommonUserRights* rights = mainWindow() ? mainWindow()->session().userRights() : nullptr;
  auto* dialog = new Tfrm_suchen(*session->IBOTransaction(), programServices(), rights, mainWindow().data());
  dialogInstance() = dialog;
  // With no main window to hand to the dialog, its deletion is tied to the end of the application.
  if (!mainWindow()) QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
  auto* storage = new SearchListStorage(
      *dialog, [](QString& Name, int& WorkerId) { return desk::AskAddressListName(Name, WorkerId); });
  // The storage is a QObject child of the dialog and dies with it. The hooks set here can outlive
  // both, so they hold guarded pointers and do nothing once the target is gone.
  QPointer<SearchListStorage> kept(storage);
  setSelectionEditor([kept](const TAktionInfo& keptCopy) {
    if (kept) kept->EditSelection(keptCopy);
  });
  QPointer<Tfrm_suchen> shown(dialog);
  setSearchDialogCloser([shown] {
    // done() ends the modal exec() of a visible dialog; a hidden one is left alone.
    if (shown && shown->isVisible()) shown->done(QDialog::Accepted);
  });
}

void runSearchCommand(desk::Tfrm_kdr1& window) {
  Tfrm_suchen* dialog = programSearchDialog();
  if (dialog == nullptr) return;
  // Errors from the search or the dialog end here in the log and do not reach the code that
  // dispatches the command.
  try {
    RunSearchDialog(*dialog, window.session().options().Xtrasearch);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("SuchenClick"));
  }
}

}  // namespace

Tfrm_suchen* programSearchDialog() { return dialogInstance().data(); }

void RunSearchDialog(Tfrm_suchen& dialog, bool Xtrasearch) {
  if (Xtrasearch)
    dialog.DoSearch();
  else
    dialog.Button4Click();
  // This has to come before exec(), which returns only once the dialog is closed.
  dialog.ds_searchDataChange();
  dialog.exec();
}

void registerSearchDialogModule() {
  core::programStartupModules().createSearchForm = createSearchForm;
  desk::registerMainWindowAttachment([](desk::Tfrm_kdr1& window) { mainWindow() = &window; });
  desk::registerMainWindowCommand(QStringLiteral("SuchenalteVersion1"), runSearchCommand,
                                  desk::CommandEnabling::Always);
  desk::registerMainWindowCommand(
      QStringLiteral("btn_suche"),
      [](desk::Tfrm_kdr1& window) {
        core::Merlin_DoNotice();
        runSearchCommand(window);
      },
      desk::CommandEnabling::Always);
}

}  // namespace velmora::contacts
