#pragma once

#include <QString>

#include <exception>

namespace velmora::core {

// For the places where a database error reaches a user (the login and
// tenant dialogs, the session, saving): writes Firebird's own message and
// codes to the program log (ConsoleLogException with `place`) and returns
// the German sentence the user is shown (platform/db/error_text.h).
QString ReportDatabaseError(const std::exception& e, const QString& place);

}  // namespace velmora::core
