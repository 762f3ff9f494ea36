#pragma once

#include "platform/db/connection.h"

namespace velmora::core {
class TDataBaseInfo;
class TvelmSubSystem;
}  // namespace velmora::core

// The connection settings of a tenant as every connection of the program
// uses them: the connect string the sub-system object builds, the
// administrator "SYSDBA" with the password setting DBAPassword, the
// character set of the setting StdLangDriver and SQL dialect 3.
namespace velmora::database {

// The settings for info. Logs the protocol ("MAIN_CONNECT/protocol=local",
// "=tcp/ip", "=novell", "=netbeui"; nothing for an offline tenant). A server
// tenant whose Path is "localhost" (any case) gets "127.0.0.1" as its Path,
// in info itself. Local and server tenants connect to the sub-system's
// connection string; the other kinds to Path unchanged.
db::ConnectionParams tenantConnectionParams(core::TDataBaseInfo& info, core::TvelmSubSystem& subSystem);

// Disconnects the connection and gives it the settings of the tenant; does
// not connect.
void PrepareConnection(db::Connection& connection, core::TDataBaseInfo& info, core::TvelmSubSystem& subSystem);

}  // namespace velmora::database
