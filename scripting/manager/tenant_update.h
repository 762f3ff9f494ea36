#pragma once

namespace velmora::db {
class Connection;
class Transaction;
}  // namespace velmora::db

// The schema update of an old tenant through the shipped system script
// "updateProto.vmf" (library set 0) on the session's connection and work
// transaction. The session takes the backup before and checks the version
// again after; this step throws std::runtime_error when the script could not
// run or failed, which the session logs before it refuses the tenant.
namespace velmora::scripting {

void runTenantUpdateScript(db::Connection& database, db::Transaction& transaction);

}  // namespace velmora::scripting
