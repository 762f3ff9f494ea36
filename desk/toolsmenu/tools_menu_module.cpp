/*
 * Connects the features of this folder to the main window. registerToolsMenuModule registers the
 * service, a function that equips a window, and two menu commands. attachToWindow fills the tools
 * menu and, if the window holds an address card, lets attachRelationValues tie a TRelationValues
 * object to that card through callbacks. Those callbacks look up session, options and data at the
 * moment they are called, and each has an answer for their absence.
 */
#include "desk/toolsmenu/tools_menu_module.h"

#include "core/options/velm_options.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafields/group_frames.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_attachments.h"
#include "desk/toolsmenu/contact_person_move.h"
#include "desk/toolsmenu/relation_values.h"
#include "desk/toolsmenu/standard_industries.h"
#include "desk/toolsmenu/tools_manager.h"
#include "desk/toolsmenu/tools_manager_service.h"
#include "desk/toolsmenu/trusted_files.h"
#include "platform/db/connection_pool.h"

#include <QPointer>

namespace velmora::desk {

namespace {

core::TvelmOptions* options() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  return session ? &session->ownerSubSystem().InternalOptions() : nullptr;
}

void attachRelationValues(Tfrm_kdr1& window, TAddressCard& card) {
  auto* values = new TRelationValues(&window, db::ConnectionPool::instance());
  // The callbacks can be called after the card or window is gone, so they hold QPointers, which
  // turn null on deletion, and test them before use.
  QPointer<TAddressCard> shownCard(&card);
  QPointer<Tfrm_kdr1> shownWindow(&window);
  values->currentAdressId = [] {
    database::TDATA* data = database::DATA();
    return data ? data->CurrentAdressId() : -1;
  };
  // Without a session there are no options: the extra information then counts as wanted, while the
  // currency below is empty.
  values->showXtraInfo = [] { return options() == nullptr || options()->ShowXtraInfo; };
  values->currency = [] { return options() ? options()->Money : QString(); };
  values->workerStarted = [shownCard] {
    if (shownCard) shownCard->workerStarted();
  };
  values->workerEnded = [shownCard] {
    if (shownCard) shownCard->workerEnded();
  };
  values->gauge = card.sofortinfo;
  values->infoFrame = [shownWindow]() -> Tdf_frameinfo* {
    return shownWindow ? shownWindow->findChild<Tdf_frameinfo*>(QStringLiteral("Tdf_frameinfo")) : nullptr;
  };
  card.relationTimerTick = [values] { values->RelationTimerTick(); };
  // The card's tick callback holds the plain pointer values. It is cleared when that object is
  // destroyed, or the next tick would call into freed memory.
  QObject::connect(values, &QObject::destroyed, &card, [shownCard] {
    if (shownCard) shownCard->relationTimerTick = nullptr;
  });
}

void attachToWindow(Tfrm_kdr1& window) {
  // The service's manager serves every window of the run; without the
  // service the window gets one of its own.
  TToolsManager* tools = GetToolsManager();
  // The window is the parent and deletes this manager with itself.
  if (tools == nullptr) tools = new TToolsManager(&window);
  tools->mainWindow = &window;
  tools->FillToolsMenu(toolsConfigFile(), window.menu(QStringLiteral("Importieren1")));
  if (auto* card = window.findChild<TAddressCard*>()) attachRelationValues(window, *card);
}

}  // namespace

void registerToolsMenuModule() {
  registerToolsManagerService();
  registerMainWindowAttachment(attachToWindow);
  registerMainWindowCommand(
      QStringLiteral("StandardBranchenschlsselimportieren1"), [](Tfrm_kdr1&) { ImportStandardIndustryKeys(); },
      CommandEnabling::Always);
  registerMainWindowCommand(QStringLiteral("Verschieben1"), [](Tfrm_kdr1& window) {
    database::TDATA* data = database::DATA();
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    if (data == nullptr || session == nullptr) return;
    // The card is reloaded only after a move that reports success.
    if (!MoveContactPersonToAddress(*data, *session, &window)) return;
    if (auto* card = window.findChild<TAddressCard*>()) card->SpeedLoad_APs(true);
  });
}

}  // namespace velmora::desk
