#include "bench/bench_session.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "bench/bench_tenant.h"
#include "core/branding/system_types.h"
#include "database/session/system_data.h"
#include "platform/db/embedded_engine.h"

namespace velmora::bench {

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::size_t(p * double(values.size() - 1))];
}

database::TFirstAdministrator benchAdministrator() {
  return {QStringLiteral("Bench"), QStringLiteral("Admin"), QStringLiteral("bench")};
}

BenchEnvironment::BenchEnvironment() {
  for (const char* name : {"VELMORA_HOME", "VELMORA_ROOT", "VELMORA_REGISTRY_DIR", "XDG_DATA_HOME"})
    qputenv(name, folder_.path().toUtf8());
  db::configureEmbeddedEngine(installedFile(QStringLiteral("firebird")));
  QDir().mkpath(folder_.path() + QStringLiteral("/System"));
  QFile::copy(installedFile(QStringLiteral("System/configure.zxml")),
              folder_.path() + QStringLiteral("/System/configure.zxml"));
}

bool BenchEnvironment::logInToCopy(const QString& cachedTenant, database::TSYSTEMDATA& session) const {
  if (!QFile::copy(cachedTenant, QDir(folder_.path()).filePath(QStringLiteral("MANDANT.GDB")))) {
    std::fprintf(stderr, "cannot copy %s\n", qPrintable(cachedTenant));
    return false;
  }
  core::TDataBaseInfo info;
  info.Description = QStringLiteral("Bench");
  info.Local = core::TConnectionType::ctLocal;
  info.Path = folder_.path();
  info.DbName = QStringLiteral("MANDANT.GDB");
  core::TLoginInfo login;
  login.Username = QStringLiteral("Bench Admin");
  login.Pwd = QStringLiteral("bench");
  if (session.ConnectDatabase(&info, &login)) {
    std::fprintf(stderr, "login failed\n");
    return false;
  }
  return true;
}

}  // namespace velmora::bench
