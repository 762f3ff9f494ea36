#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Date and time as the log lines write them: "dd.mm.yyyy" and "hh:mm:ss".
namespace velmora::core {

// The current local time, or the test clock while one is set.
QDateTime logNow();

QString logDate(const QDateTime& moment);
QString logTime(const QDateTime& moment);

// Tests only: a fixed clock for the log lines (an empty function: the real
// clock). Set it while no other thread logs.
void setLogClockForTesting(std::function<QDateTime()> clock);

}  // namespace velmora::core
