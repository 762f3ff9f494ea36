#pragma once

#include "database/tenantcreate/first_administrator.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <QString>

// Tenants for database tests. The creation script runs once per test
// process, into a template file; every TempTenant is a copy of that file in
// the process's temp folder, removed again when the object goes.
namespace velmora::database::testing {

// The first administrator of every test tenant.
TFirstAdministrator testAdministrator();

// Creates a tenant at params from the shipped creation script with
// testAdministrator(); empty on success, else the error and every failing
// statement.
QString createTenantFromScript(const db::ConnectionParams& params);

// The template, created on first use (points the embedded engine at the
// built tree first). Raises std::runtime_error with the creation's error.
QString tenantTemplatePath();

class TempTenant {
 public:
  // Copies the template to "<temp folder>/<name>-<n>.fdb".
  explicit TempTenant(const QString& name = QStringLiteral("tenant"));
  ~TempTenant();
  TempTenant(const TempTenant&) = delete;
  TempTenant& operator=(const TempTenant&) = delete;

  const QString& path() const { return path_; }
  db::ConnectionParams params() const;
  // A new connected connection to the tenant.
  db::Connection connect() const;

  // Each on a connection of its own, so that only committed work counts:
  // runs and commits a statement, giving its first output (RETURNING) if
  // any; reads the first column of the first row.
  db::Value exec(const QString& sql) const;
  db::Value scalar(const QString& sql) const;

 private:
  QString path_;
};

}  // namespace velmora::database::testing
