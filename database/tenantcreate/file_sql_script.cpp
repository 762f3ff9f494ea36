#include "database/tenantcreate/file_sql_script.h"

#include "core/subsystem/database_error_report.h"
#include "database/sqlscript/sql_script_parser.h"
#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/transaction.h"

#include <QFile>

#include <exception>

namespace velmora::database {

namespace {

constexpr int kTenantPageSize = 4096;

const QString kPlace = QStringLiteral("TFileSQLScript.CreateDatabase");

const char* const kBrokenScript =
    "Systemdatei corebasic.kdt ist fehlerhaft. Der Fehler kann evtl. durch eine "
    "Neuinstallation beseitigt werden.";

// Failures that come from the way to the database (the connection, the
// file, the server) rather than from the script: the user is told that
// cause, not that the system file is broken.
bool outsideTheScript(const db::DatabaseError& e) {
  return e.gdscode() == 0 || e.isLostConnection() || e.hasCode(db::isc::unavailable) || e.hasCode(db::isc::ioError);
}

QString causeOf(const std::exception& e) {
  const auto* error = dynamic_cast<const db::DatabaseError*>(&e);
  const QString sentence = core::ReportDatabaseError(e, kPlace);
  return error != nullptr && outsideTheScript(*error) ? sentence : QString::fromUtf8(kBrokenScript);
}

// Drops the database this creation made, through its own attachment or,
// when that is unusable, through a new one; a local file that no attachment
// can reach any more is deleted. False when the database is still there.
bool removeCreatedDatabase(db::Connection& connection, const db::ConnectionParams& params) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    try {
      if (!connection.connected()) connection.connect();
      connection.dropDatabase();
      return true;
    } catch (const db::DatabaseError& e) {
      core::ReportDatabaseError(e, kPlace);
      connection.disconnect();
    }
  }
  const bool localFile = db::isLocalConnectString(params.database);
  return localFile && (!QFile::exists(params.database) || QFile::remove(params.database));
}

}  // namespace

QString TFileSQLScript::fillNewTenant(db::Connection& connection, const TFirstAdministrator& Administrator) {
  try {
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
    if (!succeeded) return FirstFailure() ? causeOf(*FirstFailure()) : QString::fromUtf8(kBrokenScript);
    AdministratorId = insertFirstAdministrator(connection, Administrator);
    return {};
  } catch (const std::exception& e) {
    Database = nullptr;
    Transaction = nullptr;
    AdministratorId = -1;
    return causeOf(e);
  }
}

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

  db::Connection connection;
  try {
    connection = db::Connection::create(Params, kTenantPageSize);
  } catch (const db::DatabaseError& e) {
    Error = core::ReportDatabaseError(e, kPlace);  // nothing was made; an existing file stays as it was
    return;
  }
  Error = fillNewTenant(connection, Administrator);
  if (Error.isEmpty()) {
    connection.disconnect();
    return;
  }
  if (!removeCreatedDatabase(connection, Params))
    Error += QStringLiteral(
                 " Die unvollständig angelegte Datenbank \"%1\" konnte nicht entfernt werden; bitte "
                 "lassen Sie sie vom Systemverwalter löschen, bevor Sie den Mandanten erneut anlegen.")
                 .arg(Params.database);
}

}  // namespace velmora::database
