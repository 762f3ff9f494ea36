#pragma once

#include <QString>

namespace velmora::db {
class Connection;
}

// The first user of a new tenant: an administrator (rights "RWDA", user
// group 0) with the password that the person creating the tenant chose. A
// tenant has no built-in login; without this row nobody could log in.
namespace velmora::database {

struct TFirstAdministrator {
  QString Name;      // first name (WORKER.NAME); empty: NULL
  QString Vorname;   // last name (WORKER.VORNAME); empty: NULL
  QString Password;  // stored only as its hash (WORKER.CODE)
};

// The German reason why the entries cannot make a login, or empty when they
// can: a password is needed, and at least one of the two names.
QString firstAdministratorProblem(const TFirstAdministrator& administrator);

// Inserts the administrator's WORKER row with CODE = the password's hash
// and commits it in one transaction of its own; returns MITARBEITER_ID as
// the database assigned it. Raises DatabaseError (the row is not written
// then) or std::runtime_error when hashing fails.
int insertFirstAdministrator(db::Connection& connection, const TFirstAdministrator& administrator);

}  // namespace velmora::database
