#pragma once

#include <QString>
#include <QStringList>

// The program's command-line switches ("/nologging", "/extdebug", ...).
namespace velmora::core {

// The parameters the program was started with, without the program name.
QStringList commandLineParameters();

// True when one whole parameter equals the switch, both lower-cased.
bool HasSwitch(const QString& switchName);

// True when "/nologging" is given: the program log and the console log
// write nothing.
bool loggingSwitchedOff();

// Tests only: the parameters HasSwitch sees from now on (without a program
// name).
void setCommandLineForTesting(const QStringList& parameters);

}  // namespace velmora::core
