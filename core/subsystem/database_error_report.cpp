#include "core/subsystem/database_error_report.h"

#include "core/log/velmconsole.h"
#include "platform/db/error_text.h"

#include <stdexcept>

namespace velmora::core {

QString ReportDatabaseError(const std::exception& e, const QString& place) {
  ConsoleLogException(std::runtime_error(db::logText(e).toStdString()), place);
  return db::userMessage(e);
}

}  // namespace velmora::core
