#pragma once

#include "database/tenantcreate/first_administrator.h"
#include "database/tenantcreate/sql_script_runner.h"

#include <QString>

namespace velmora::db {
class Connection;
struct ConnectionParams;
}  // namespace velmora::db

namespace velmora::database {

// Creates a tenant database and runs a script file on it (the tenant
// creation from System/corebase.kdt).
class TFileSQLScript : public TvelmSQLScriptCustom {
 public:
  // The script file, code page 1252.
  QString FileName;

  // MITARBEITER_ID of the administrator the last successful creation made;
  // -1 before.
  int AdministratorId = -1;

  // Creates the database that Params name (prepared as the session prepares
  // its connection: connect string, administrator account, character set,
  // dialect 3) with page size 4096 and Params' character set as default,
  // runs FileName on it within an auto-commit transaction and then inserts
  // the tenant's first user, Administrator (first_administrator.h). Error is
  // empty on success. Entries that make no login (no password, no name) and
  // a missing file create nothing. A creation that fails after the database
  // was made (the script, the administrator, the connection) drops the
  // database again through the database's own interface, locally and on a
  // server, so that no half-made tenant remains and it can be created anew;
  // a database file that existed before is never touched. Error names the
  // cause in German: the connection or the file when the way to the
  // database failed, the broken system file when a statement of the script
  // did, and that the half-made database is still there when it could not
  // be dropped; Firebird's own message goes to the program log.
  void CreateDatabase(const db::ConnectionParams& Params, const TFirstAdministrator& Administrator, QString& Error);

 private:
  // The script and the administrator on the new database; empty on
  // success, else the message for the user.
  QString fillNewTenant(db::Connection& connection, const TFirstAdministrator& Administrator);
};

}  // namespace velmora::database
