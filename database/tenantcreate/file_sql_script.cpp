#include "database/tenantcreate/file_sql_script.h"

#include <QFile>
#include <exception>

#include "database/sqlscript/sql_script_parser.h"
#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/transaction.h"

namespace velmora::database {

namespace {

constexpr int kTenantPageSize = 4096;

const char* const kBrokenScript =
    "Systemdatei corebasic.kdt ist fehlerhaft. Der Fehler kann evtl. durch eine "
    "Neuinstallation beseitigt werden.";

// Removes a database this creation made. Dropping through a connection also
// works for a server tenant; a local file that cannot be opened any more is
// deleted directly.
void removeCreatedDatabase(const db::ConnectionParams& params) {
  try {
    db::Connection connection(params);
    connection.connect();
    connection.dropDatabase();
    return;
  } catch (const db::DatabaseError&) {
  }
  QFile::remove(params.database);
}

}  // namespace

void TFileSQLScript::CreateDatabase(const db::ConnectionParams& Params, const TFirstAdministrator& Administrator,
                                    QString& Error) {
  Error = firstAdministratorProblem(Administrator);
  if (!Error.isEmpty()) return;
  QFile file(FileName);
  if (FileName.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly)) {
    Error = QStringLiteral("Systemdatei \"%1\" nicht gefunden.").arg(FileName);
    return;
  }
  Script = sqlScriptFromFileBytes(file.readAll()).split(QLatin1Char('\n'));

  try {
    db::Connection::createDatabase(Params.database, Params.user, Params.password, kTenantPageSize, Params.charset);
  } catch (const db::DatabaseError& e) {
    Error = e.message();  // an existing file stays as it was
    return;
  }

  try {
    db::Connection connection(Params);
    connection.connect();
    bool succeeded = false;
    {
      db::TransactionOptions options;
      options.autoCommit = true;
      db::Transaction transaction(connection, options);
      Database = &connection;
      Transaction = &transaction;
      succeeded = Execute();
      Database = nullptr;
      Transaction = nullptr;
    }
    if (!succeeded) {
      Error = QString::fromUtf8(kBrokenScript);
      connection.dropDatabase();
      return;
    }
    AdministratorId = insertFirstAdministrator(connection, Administrator);
    connection.disconnect();
  } catch (const std::exception& e) {
    Database = nullptr;
    Transaction = nullptr;
    if (Error.isEmpty()) Error = QString::fromUtf8(e.what());
    removeCreatedDatabase(Params);
  }
}

}  // namespace velmora::database
