#include "database/tenantcreate/testing/temp_tenant.h"

#include "database/tenantcreate/file_sql_script.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"
#include "testsupport/test_environment.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace velmora::database::testing {

namespace {

db::ConnectionParams paramsFor(const QString& path) {
  db::ConnectionParams params;
  params.database = path;
  return params;
}

QString createTemplate() {
  const QString path = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("corebase-template.fdb"));
  QFile::remove(path);
  const QString error = createTenantFromScript(paramsFor(path));
  if (!error.isEmpty()) throw std::runtime_error(QString("Mandantenvorlage nicht erstellt: " + error).toStdString());
  return path;
}

}  // namespace

TFirstAdministrator testAdministrator() {
  return {QStringLiteral("Anna"), QStringLiteral("Admin"), QStringLiteral("Test-Kennwort 1")};
}

QString createTenantFromScript(const db::ConnectionParams& params) {
  db::testing::useEmbeddedEngine();
  TFileSQLScript creator;
  creator.FileName = velmora::testing::sourceDir() + QStringLiteral("/runtime/System/corebase.kdt");
  QStringList failures;
  creator.OnError = [&failures](const QString& sql, const QString& message) {
    failures << sql.left(80) + QStringLiteral(": ") + message;
  };
  QString error;
  creator.CreateDatabase(params, testAdministrator(), error);
  if (error.isEmpty()) return {};
  failures.prepend(error);
  return failures.join(QLatin1Char('\n'));
}

QString tenantTemplatePath() {
  static std::once_flag once;
  static QString path;
  std::call_once(once, [] { path = createTemplate(); });
  return path;
}

TempTenant::TempTenant(const QString& name) {
  const QString source = tenantTemplatePath();
  static std::atomic<int> counter{0};
  path_ = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("%1-%2.fdb").arg(name).arg(++counter));
  QFile::remove(path_);
  if (!QFile::copy(source, path_))
    throw std::runtime_error(QString("Mandantenvorlage nicht kopiert: " + path_).toStdString());
  QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

TempTenant::~TempTenant() { QFile::remove(path_); }

db::ConnectionParams TempTenant::params() const { return paramsFor(path_); }

db::Connection TempTenant::connect() const {
  db::Connection connection(params());
  connection.connect();
  return connection;
}

db::Value TempTenant::exec(const QString& sql) const {
  db::Connection connection = connect();
  db::Transaction transaction(connection);
  db::Statement statement(transaction, sql);
  statement.execute();
  const db::Value output = statement.columnCount() > 0 ? statement.output(0) : db::Value();
  transaction.commit();
  return output;
}

db::Value TempTenant::scalar(const QString& sql) const {
  db::Connection connection = connect();
  db::Transaction transaction(connection);
  db::Statement statement(transaction, sql);
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() ? cursor.value(0) : db::Value();
}

}  // namespace velmora::database::testing
