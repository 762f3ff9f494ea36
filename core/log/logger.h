#pragma once

#include "core/log/command_line.h"
#include "core/log/silent_abort.h"

#include <QString>

#include <exception>

// The program log of the start-up and a few other places: one file named
// after the product ("C:\" + brand + ".log" in the drive-root folder).
namespace velmora::core {

// The brand the file is named after ("velmora" until the start-up sets the
// branding text). The name is built here, once.
void setLoggerBrandName(const QString& brandName);

// The file's name as the system writes it, e.g. "C:\velmora.log".
QString loggerFileName();

// Appends text + " (" + date + ", " + time + ")" unless "/nologging" is
// given. A failure shows "Error while logging: " + the reason when
// "/extdebug" is given and then raises SilentAbort("Logging message
// failed!"), so that the caller's operation ends.
void WriteLog(const QString& text);

// WriteLog of "EXCEPTION:AUTOHANDLE:COMPONENT=" + where + ":ERROR=" + message.
void LogException(const std::exception& e, const QString& where);

}  // namespace velmora::core
