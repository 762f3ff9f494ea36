#include "desk/optionscommands/options_dialog_desk_hooks.h"

#include "core/optionsdialog/options_dialog_hooks.h"
#include "database/datamodule/maintenance_jobs.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/desktops/active_desktops.h"
#include "desk/mainwindow/appointment_page.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/optionscommands/mail_outbox_folders.h"
#include "desk/optionscommands/telephony_options_hooks.h"

namespace velmora::desk {

namespace {

// The schemes the dialog creates and deletes are the shared layouts.
TActiveDesktops* sharedLayouts() {
  TActiveDesktops* desktops = ActiveDesktops();
  if (desktops != nullptr) desktops->Mode = TActiveDesktops::kSharedLayout;
  return desktops;
}

// A new shared layout made from the desktop as it is shown: the layout
// document is created, then the data-field part writes the current
// arrangement into it.
bool saveCurrentDesktopAs(const QString& name) {
  TActiveDesktops* desktops = sharedLayouts();
  if (desktops == nullptr) return false;
  desktops->FileName = layoutFileName(name);
  desktops->EnsureFile();
  if (!desktops->SaveDesktop(name)) return false;
  Tfrm_kdr1* window = MainWindow();
  if (auto* dataFields = window != nullptr ? window->findChild<TDataFieldDesk*>() : nullptr)
    dataFields->SaveDesktopLayout(name);
  return true;
}

}  // namespace

void registerOptionsDialogDeskHooks() {
  auto& hooks = core::optionsdialog::optionsDialogHooks();
  hooks.mainWindowExists = [] { return MainWindow() != nullptr; };
  // The full-text page reads FTSMaxResults from the options at each search;
  // the appointment symbols are loaded again here.
  hooks.applyToMainWindow = [](bool takAll, bool takTeam, int) {
    Tfrm_kdr1* window = MainWindow();
    if (window == nullptr) return;
    window->setCampaignFlags(!takAll, takTeam);
    window->appointmentPage().LoadSymbols();
  };
  hooks.rebuildDesktopSchemeMenus = [] {
    Tfrm_kdr1* window = MainWindow();
    if (auto* dataFields = window != nullptr ? window->findChild<TDataFieldDesk*>() : nullptr)
      dataFields->fillSharedLayoutMenus();
  };
  hooks.desktopSchemeNames = [] {
    const TActiveDesktops* desktops = ActiveDesktops();
    return desktops != nullptr ? desktops->GetDesktopNames() : QStringList{};
  };
  hooks.saveDesktopScheme = saveCurrentDesktopAs;
  hooks.deleteDesktopScheme = [](const QString& name) {
    TActiveDesktops* desktops = sharedLayouts();
    return desktops != nullptr && desktops->DeleteDesktop(name);
  };
  hooks.outlookFolders = mailOutboxFolders;
  // Both jobs report their own errors on the system console.
  hooks.reorganisePhoneIndex = [] {
    database::RebuildObjLinkzIndex();
    database::MarkSelfReferenceAps();
  };
  registerTelephonyOptionsHooks();
}

}  // namespace velmora::desk
