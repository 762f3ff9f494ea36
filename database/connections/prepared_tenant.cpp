#include "database/connections/prepared_tenant.h"

#include <mutex>
#include <optional>

namespace velmora::database {

namespace {

struct PreparedRecord {
  std::mutex mutex;
  std::optional<db::ConnectionParams> params;
};

PreparedRecord& record() {
  static PreparedRecord instance;
  return instance;
}

}  // namespace

NoPreparedTenant::NoPreparedTenant()
    : std::runtime_error("No prepared connection info found! RefreshSystemDatabase.") {}

void setPreparedTenant(const db::ConnectionParams& params) {
  std::lock_guard lock(record().mutex);
  record().params = params;
}

void clearPreparedTenant() {
  std::lock_guard lock(record().mutex);
  record().params.reset();
}

bool hasPreparedTenant() {
  std::lock_guard lock(record().mutex);
  return record().params.has_value();
}

db::ConnectionParams preparedTenant() {
  std::lock_guard lock(record().mutex);
  if (!record().params) throw NoPreparedTenant();
  return *record().params;
}

}  // namespace velmora::database
