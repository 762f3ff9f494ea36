#pragma once

#include "platform/db/connection.h"

#include <stdexcept>

// The tenant the session is connected to or about to connect to, as the
// connection settings that the session prepared for it (connect string,
// administrator account, character set of StdLangDriver, dialect 3).
// Private connections read it, so that every one of them reaches the same
// tenant as the session. The session replaces it on the main thread when it
// opens a tenant, while no worker thread runs; readers get a copy.
namespace velmora::database {

// Raised when a private connection is asked for before the session prepared
// a tenant.
class NoPreparedTenant : public std::runtime_error {
 public:
  NoPreparedTenant();
};

void setPreparedTenant(const db::ConnectionParams& params);
void clearPreparedTenant();
bool hasPreparedTenant();

// The settings of the prepared tenant (what the session's SetupConnection
// gives a private connection). Raises NoPreparedTenant ("No prepared
// connection info found! RefreshSystemDatabase.") when there is none.
db::ConnectionParams preparedTenant();

}  // namespace velmora::database
