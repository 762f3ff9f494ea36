#pragma once

#include <QString>

#include <functional>

// The guard against a second running copy of the desktop program.
namespace velmora::core {

// The executable the guard counts.
inline constexpr char kProgramExecutableName[] = "Brevant";

// Counts the running processes of the program that belong to the current
// user (the own process counts), so that several users of one machine can
// each work with their copy. With two or more it shows "Die Software wird bereits auf diesem Computer
// ausgeführt. ..." and gives true. The running copy is left alone.
bool IsAlreadyRunning();

// Tests only: how processes are counted (an empty function: the process
// list of the system).
using ProcessCounter = std::function<int(const QString& executableName)>;
void setProcessCounterForTesting(ProcessCounter counter);

}  // namespace velmora::core
