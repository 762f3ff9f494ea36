#include "database/logindialogs/tenant_connection_test.h"

#include "core/branding/system_types.h"
#include "core/subsystem/database_error_report.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/prepare_connection.h"
#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/ui/wait_cursor.h"

namespace velmora::database {

bool testTenantConnection(core::TvelmSubSystem& subSystem, const core::TDataBaseInfo& info) {
  ui::WaitCursor wait(Qt::BusyCursor);
  core::TDataBaseInfo target = info;
  bool connected = false;
  try {
    db::Connection connection(tenantConnectionParams(target, subSystem));
    connection.connect();
    connected = true;
  } catch (const db::DatabaseError& e) {
    subSystem.LastConnectionErr = core::TvelmSubSystem::ExplainConnectionError(
        core::ReportDatabaseError(e, QStringLiteral("Try to connect database...")));
  }
  return connected;
}

}  // namespace velmora::database
