#pragma once

#include "database/tenantcreate/first_administrator.h"

#include <QString>

#include <functional>

namespace velmora::db {
class Connection;
}

// The generated tenants of the benchmarks, cached between runs because the
// large ones take long to build.
namespace velmora::bench {

// A file of the built installation beside the benchmarks (build/bin).
QString installedFile(const QString& relativePath);

// Makes sure a complete tenant exists at path. When none does, creates one
// from System/corebase.kdt with the administrator, lets fill load its rows
// (it commits its own work) and only then renames the file to path: it is
// built under "<path>.building", so a run that fails or is stopped halfway
// never leaves a file that a later run would take for a finished tenant.
// False after a failure, which is printed to stderr.
bool ensureTenant(const QString& path, const database::TFirstAdministrator& administrator,
                  const std::function<void(db::Connection&)>& fill);

// count addresses by one block on the server: distinct names, a phone
// number each, all in the service of the administrator (ADRESS_ID 1 to count).
void fillAddresses(db::Connection& connection, int count);
// Runs a shipped update script (a file of the installation, such as
// "System/updateAdresseUpperIndexes.sql") on a tenant as the update scripts
// do, so that a tenant cached by an older build gets what the current
// creation script makes. False when a statement failed (printed to stderr).
bool runUpdateScript(const QString& tenantPath, const QString& scriptFile);

}  // namespace velmora::bench
