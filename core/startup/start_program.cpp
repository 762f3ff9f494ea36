#include "core/startup/start_program.h"

#include "core/log/velmconsole.h"
#include "platform/os/environment.h"
#include "platform/os/folders.h"
#include "platform/os/programs.h"

#include <QFileInfo>

namespace velmora::core {

bool startProgramFile(const QString& file, const QString& folder, bool wait) {
  QString error;
  if (os::startProgram(file, {}, folder, wait, nullptr, &error)) return true;
  ConsoleLog(error, 1);
  return false;
}

bool StartProgram(const QString& file, const QString& folder) {
  return startProgramFile(os::expandEnvironment(file), folder);
}

QString fileInsideProgramFolder(const QString& relativePath) {
  const QString joined = os::systemPath(os::expandEnvironment(relativePath));
  if (joined.isEmpty()) return {};
  // A file that exists is judged by where it really lies.
  const QString real = QFileInfo(joined).canonicalFilePath();
  if (real.isEmpty()) return joined;
  const QString folder = QFileInfo(os::programFolder()).canonicalFilePath();
  return real.startsWith(folder + u'/') ? real : QString();
}

}  // namespace velmora::core
