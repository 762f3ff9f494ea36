#pragma once

#include <stdexcept>

namespace velmora::db {
class Connection;
}

// Removing a user who still owns addresses or appointments: everything the
// user owns goes to a substitute and the user's account goes, in one
// transaction of its own on the given connection. Another connection sees
// all of it or nothing; when any step fails (a row another user holds, a
// lost connection) nothing is changed and the user stays.
namespace velmora::database {

enum class AppointmentHandling {
  HandOver,  // the appointments belong to the substitute afterwards
  Delete,    // the user's appointments are deleted
};

struct UserHandover {
  int userId = -1;        // the user who leaves
  int substituteId = -1;  // the user who takes the addresses (and appointments)
  AppointmentHandling appointments = AppointmentHandling::HandOver;
};

// The substitute is the user being removed or has no account.
class InvalidSubstitute : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// SERVICENUMMER of the user's addresses := the substitute; the user's
// appointments (INHABER) handed over or deleted; the user's Strings rows of
// OBJECT 3 and 4 and the WORKER row deleted; committed together. Raises
// InvalidSubstitute before anything is written, and passes any database
// error on after the transaction was rolled back.
void handOverAndDeleteUser(db::Connection& connection, const UserHandover& handover);

}  // namespace velmora::database
