#pragma once

#include "database/tenantcreate/first_administrator.h"
#include "database/tenantcreate/sql_script_runner.h"

#include <QString>

namespace velmora::db {
struct ConnectionParams;
}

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
  // was made (the script, the administrator, the connection) removes the
  // database again, so that no half-made tenant remains and it can be
  // created anew; a database file that existed before is never touched.
  void CreateDatabase(const db::ConnectionParams& Params, const TFirstAdministrator& Administrator,
                      QString& Error);
};

}  // namespace velmora::database
