#include "bench/bench_tenant.h"

#include "database/tenantcreate/file_sql_script.h"
#include "database/tenantcreate/sql_script_runner.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace velmora::bench {

QString installedFile(const QString& relativePath) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + relativePath;
}

bool ensureTenant(const QString& path, const database::TFirstAdministrator& administrator,
                  const std::function<void(db::Connection&)>& fill) {
  if (QFileInfo::exists(path)) return true;
  const QString building = path + QStringLiteral(".building");
  QFile::remove(building);
  db::ConnectionParams params;
  params.database = building;
  QString error;
  database::TFileSQLScript script;
  script.FileName = installedFile(QStringLiteral("System/corebase.kdt"));
  script.CreateDatabase(params, administrator, error);
  if (!error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
  }
  try {
    QElapsedTimer timer;
    timer.start();
    db::Connection connection(params);
    connection.connect();
    fill(connection);
    connection.disconnect();
    std::printf("# built %s in %.1f s\n", qPrintable(QFileInfo(path).fileName()), double(timer.elapsed()) / 1000.0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    QFile::remove(building);
    return false;
  }
  return QFile::rename(building, path);
}

void fillAddresses(db::Connection& connection, int count) {
  db::Transaction transaction(connection);
  db::Statement fill(
      transaction,
      QStringLiteral(
          "execute block as declare i integer = 0; begin while (i < %1) do begin "
          "insert into ADRESSE (FIRMA, FIRMA2, STRASSE, PLZ, ORT, TELEFON, SERVICENUMMER, TYP) values "
          "('Firma ' || :i, 'Zusatz', 'Weg ' || mod(:i, 500), lpad(mod(:i, 99999), 5, '0'), 'Ort ' || mod(:i, 700), "
          "'030 ' || :i, 1, mod(:i, 3)); i = i + 1; end end")
          .arg(count));
  fill.execute();
  transaction.commit();
}

bool runUpdateScript(const QString& tenantPath, const QString& scriptFile) {
  QFile file(installedFile(scriptFile));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
    return false;
  }
  try {
    db::ConnectionParams params;
    params.database = tenantPath;
    db::Connection connection(params);
    connection.connect();
    db::Transaction transaction(connection);
    database::TvelmSQLScriptCustom runner;
    runner.Script = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    runner.Database = &connection;
    runner.Transaction = &transaction;
    runner.OnError = [](const QString& sql, const QString& message) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(message));
    };
    return runner.Execute();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return false;
  }
}

}  // namespace velmora::bench
