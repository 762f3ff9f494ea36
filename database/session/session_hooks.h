#pragma once

#include <QVariant>

#include <functional>

namespace velmora::db {
class Connection;
class Transaction;
}  // namespace velmora::db

// What the session drives in modules of later subsystems. Each module sets
// its members when it is created and clears them when it goes; an empty
// member means the module does not exist (yet), and the session skips that
// step, as it does before the main window is created.
namespace velmora::database {

struct SessionHooks {
  // The central address data module (TDATA).
  std::function<void(bool active)> activateDataDatasets;  // TDATA.ActivateDatasets
  std::function<QVariant()> currentAddressId;             // ADRESS_ID of the current address
  std::function<void(const QVariant& addressId)> locateAddress;

  // The main window (Tfrm_kdr1).
  std::function<void(bool active)> setRefreshActive;
  // Start data, form scripts and the script events "Desktop" /
  // "OnServerChanged" and "OnEventInit".
  std::function<void()> reloadDesktop;

  // The appointment manager: answers the event EV_NEWENG (reminders menu,
  // reminder button, announcement).
  std::function<void()> announceReminders;

  // The script host: runs the system script "updateProto.vmf" on the
  // session's connection and work transaction. Without it a tenant that
  // needs the schema update is not opened.
  std::function<void(db::Connection&, db::Transaction&)> runUpdateScript;
};

}  // namespace velmora::database
