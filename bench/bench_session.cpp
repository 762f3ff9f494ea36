#include "bench/bench_session.h"

#include "bench/bench_tenant.h"
#include "core/branding/system_types.h"
#include "database/session/system_data.h"
#include "platform/db/embedded_engine.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace velmora::bench {

database::TFirstAdministrator benchAdministrator() {
  return {QStringLiteral("Bench"), QStringLiteral("Admin"), QStringLiteral("bench")};
}

QString ensureCountedAddressTenant(const QString& cacheFolder, int count) {
  QDir().mkpath(cacheFolder);
  const QString cached = QDir(cacheFolder).filePath(QStringLiteral("tdata-%1.fdb").arg(count));
  const bool ready = ensureTenant(cached, benchAdministrator(), [&](db::Connection& c) { fillAddresses(c, count); });
  return ready ? cached : QString();
}

BenchHome::BenchHome() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("VELMORA_HOME", folder_.path().toUtf8());
  qputenv("VELMORA_ROOT", folder_.path().toUtf8());
  qputenv("VELMORA_REGISTRY_DIR", folder_.path().toUtf8());
}

void BenchHome::install() const {
  db::configureEmbeddedEngine(installedFile(QStringLiteral("firebird")));
  QDir().mkpath(folder_.path() + QStringLiteral("/System"));
  QFile::copy(installedFile(QStringLiteral("System/configure.zxml")),
              folder_.path() + QStringLiteral("/System/configure.zxml"));
}

bool BenchHome::logIn(database::TSYSTEMDATA& session, const QString& cachedTenant, const QString& user,
                      const QString& password) const {
  if (!QFile::copy(cachedTenant, folder_.filePath(QStringLiteral("MANDANT.GDB")))) {
    std::fprintf(stderr, "cannot copy %s\n", qPrintable(cachedTenant));
    return false;
  }
  core::TDataBaseInfo info;
  info.Description = QStringLiteral("Bench");
  info.Local = core::TConnectionType::ctLocal;
  info.Path = folder_.path();
  info.DbName = QStringLiteral("MANDANT.GDB");
  core::TLoginInfo login;
  login.Username = user;
  login.Pwd = password;
  if (session.ConnectDatabase(&info, &login)) {
    std::fprintf(stderr, "login failed\n");
    return false;
  }
  return true;
}

}  // namespace velmora::bench
