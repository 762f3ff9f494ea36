#pragma once

#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "database/tenantcreate/first_administrator.h"

namespace velmora::core {
class TvelmSubSystem;
}
namespace velmora::database {
class TSYSTEMDATA;
}

// What the benchmarks that run the program's session share: a folder of
// their own for settings, logs and the program folder (never the user's),
// the build's embedded engine, and the login on a copy of a cached tenant.
namespace velmora::bench {

// The value below which the share p of the values lie (p from 0 to 1).
double percentile(std::vector<double> values, double p);

// The administrator of every generated tenant.
database::TFirstAdministrator benchAdministrator();

class BenchEnvironment {
 public:
  // After the QApplication exists.
  BenchEnvironment();
  QString folder() const { return folder_.path(); }

  // Copies the cached tenant into the folder and logs the administrator in;
  // false after printing why not.
  bool logInToCopy(const QString& cachedTenant, database::TSYSTEMDATA& session) const;

 private:
  QTemporaryDir folder_;
};

}  // namespace velmora::bench
