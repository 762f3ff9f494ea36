#include "database/session/prepare_connection.h"

#include "core/branding/system_types.h"
#include "core/log/velmconsole.h"
#include "core/subsystem/velm_subsystem.h"

namespace velmora::database {

namespace {

void logProtocol(core::TConnectionType kind) {
  using core::TConnectionType;
  switch (kind) {
    case TConnectionType::ctLocal: core::ConsoleLog(QStringLiteral("MAIN_CONNECT/protocol=local"), 1); break;
    case TConnectionType::ctServer: core::ConsoleLog(QStringLiteral("MAIN_CONNECT/protocol=tcp/ip"), 1); break;
    case TConnectionType::ctnovell: core::ConsoleLog(QStringLiteral("MAIN_CONNECT/protocol=novell"), 1); break;
    case TConnectionType::ctnetbeui: core::ConsoleLog(QStringLiteral("MAIN_CONNECT/protocol=netbeui"), 1); break;
    case TConnectionType::ctOffline: break;
  }
}

}  // namespace

db::ConnectionParams tenantConnectionParams(core::TDataBaseInfo& info, core::TvelmSubSystem& subSystem) {
  using core::TConnectionType;
  logProtocol(info.Local);
  if (info.Local == TConnectionType::ctServer &&
      info.Path.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
    info.Path = QStringLiteral("127.0.0.1");

  db::ConnectionParams params;
  const bool byConnectionString = info.Local == TConnectionType::ctLocal || info.Local == TConnectionType::ctServer;
  params.database = byConnectionString ? subSystem.GetConnectionString(info) : info.Path;
  params.user = QStringLiteral("SYSDBA");
  params.password = subSystem.InternalOptions().DBAPassword;
  params.charset = subSystem.InternalOptions().StdLangDriver;
  params.dialect = 3;
  return params;
}

void PrepareConnection(db::Connection& connection, core::TDataBaseInfo& info, core::TvelmSubSystem& subSystem) {
  connection.disconnect();
  connection.setParams(tenantConnectionParams(info, subSystem));
}

}  // namespace velmora::database
