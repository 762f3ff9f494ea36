#pragma once

#include "database/tenantcreate/first_administrator.h"

#include <QString>
#include <QTemporaryDir>

namespace velmora::database {
class TSYSTEMDATA;
}

// The surroundings of a benchmark that runs the program's session: the
// program folder, settings and logs in a temporary folder (a bench never
// touches the user's own), the shipped configuration file in it, and a
// session logged in on a copy of a cached tenant (so that the cached file
// stays as generated).
namespace velmora::bench {

// The administrator of every generated tenant.
database::TFirstAdministrator benchAdministrator();

// The cached tenant "tdata-<count>.fdb" of count addresses (fillAddresses)
// in cacheFolder, built when missing; empty after a failure (printed).
QString ensureCountedAddressTenant(const QString& cacheFolder, int count);

class BenchHome {
 public:
  // Points VELMORA_HOME, VELMORA_ROOT and VELMORA_REGISTRY_DIR at a new
  // temporary folder and Qt at the offscreen platform; before the
  // application object.
  BenchHome();

  // Once the application object exists: sets up the embedded engine and
  // copies the installation's System/configure.zxml into the folder.
  void install() const;

  // Copies the tenant into the folder as "MANDANT.GDB" and logs the user in
  // on it; false after a failure (printed to stderr).
  bool logIn(database::TSYSTEMDATA& session, const QString& cachedTenant, const QString& user,
             const QString& password) const;
  // The same as the administrator of benchAdministrator().
  bool logInAsAdministrator(database::TSYSTEMDATA& session, const QString& cachedTenant) const {
    return logIn(session, cachedTenant, QStringLiteral("Bench Admin"), QStringLiteral("bench"));
  }

 private:
  QTemporaryDir folder_;
};

}  // namespace velmora::bench
