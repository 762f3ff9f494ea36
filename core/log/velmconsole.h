#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

// The console log: the standard way every handler, data module and service
// reports what happened. Lines go to "C:\velmora.log" (kind 4 to the debug
// log "C:\verudevur.log") in the drive-root folder unless "/nologging" is
// given. Logging never raises and never shows anything by itself.
//
// Kinds of ConsoleLog and their lines:
//   0  "<DEADLOCK>" text " <TIME> " time ", " date "</TIME> </DEADLOCK>"
//   1  "logged at " date ", " time " with message: " text
//   2, 3  as 1; afterwards the console messages hold the text alone
//   4  text " (" date ", " time ")" in the debug log
//   5  "DEBUG: " text " (" time ", " date ")"
//   6 and higher  no line (the normal log is created when missing)
namespace velmora::core {

void ConsoleLog(const QString& text, int kind);

// Kind 1, "EXCEPTION:AUTOHANDLE:COMPONENT=" + where + ":ERROR=" + message;
// the place is "Class.Method".
void ConsoleLogException(const std::exception& e, const QString& where);

// Kind 1, "WARN:USERHANDLING:TEXT=" + text.
void ConsoleLogWarning(const QString& text);

// Kind 1, part1 + ":" + part2 + ":LOCATION:" + message.
void ConsoleLogLocation(const std::exception& e, const QString& part1, const QString& part2);

// Code 0: "can not open <name> database. cancel process."; code 1: "an error
// was registred."; other codes log nothing.
void ConsoleLogDatabase(int code, const QString& name);

// A script routine failed: while script debugging is on (the main window's
// "Debug Modus"), a box names the routine and the error; the error is
// logged in every case with the routine as place.
void ConsoleScriptError(const std::exception& e, const QString& routine);

// The main window registers how to ask whether script debugging is on;
// until then script errors are only logged.
void setScriptDebugModeQuery(std::function<bool()> isScriptDebugMode);

// The console messages: the text of the latest kind-2 or kind-3 line.
QStringList ConsoleMessages();

}  // namespace velmora::core
