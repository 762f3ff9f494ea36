#include "database/tenantcreate/file_sql_script.h"

#include "database/sqlscript/sql_script_parser.h"
#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/transaction.h"

#include <QFile>

namespace velmora::database {

namespace {

constexpr int kTenantPageSize = 4096;

}  // namespace

void TFileSQLScript::CreateDatabase(const db::ConnectionParams& Params, QString& Error) {
  Error.clear();
  QFile file(FileName);
  if (FileName.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly)) {
    Error = QStringLiteral("Systemdatei \"%1\" nicht gefunden.").arg(FileName);
    return;
  }
  Script = sqlScriptFromFileBytes(file.readAll()).split(QLatin1Char('\n'));

  try {
    db::Connection::createDatabase(Params.database, Params.user, Params.password, kTenantPageSize,
                                   Params.charset);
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
      Error = QStringLiteral(
          "Systemdatei corebasic.kdt ist fehlerhaft. Der Fehler kann evtl. durch eine "
          "Neuinstallation beseitigt werden.");
      connection.dropDatabase();
      return;
    }
    connection.disconnect();
  } catch (const db::DatabaseError& e) {
    Database = nullptr;
    Transaction = nullptr;
    if (Error.isEmpty()) Error = e.message();
  }
}

}  // namespace velmora::database
