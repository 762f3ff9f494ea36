#pragma once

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

  // Creates the database that Params name (prepared as the session prepares
  // its connection: connect string, administrator account, character set,
  // dialect 3) with page size 4096 and Params' character set as default, and
  // runs FileName on it within an auto-commit transaction. Error is empty on
  // success. A missing file creates nothing; a database whose script failed
  // is dropped again, so that the tenant can be created anew.
  void CreateDatabase(const db::ConnectionParams& Params, QString& Error);
};

}  // namespace velmora::database
