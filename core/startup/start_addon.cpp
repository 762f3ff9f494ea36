#include "core/startup/start_addon.h"

#include "core/log/velmconsole.h"
#include "platform/ini/ini_error.h"
#include "platform/ini/ini_file.h"
#include "platform/os/folders.h"

#include <QFileInfo>

#include <utility>

namespace velmora::core {

namespace {

const QString kPlace = QStringLiteral("TCustomViewsCollection.RunStartAddOn");
const QString kView = QStringLiteral("VIEW");
const QString kMissing = QStringLiteral("-1");

StartObjectRunner& startObjectRunner() {
  static StartObjectRunner runner;
  return runner;
}

int refused(const QString& why) {
  ConsoleLog(QStringLiteral("Start-AddOn System/CoreSys.kdt: ") + why, 1);
  return 0;
}

}  // namespace

int TCustomViewsCollection::RunStartAddOn() {
  const QString path = os::systemPath(QStringLiteral("System\\CoreSys.kdt"));
  if (!QFileInfo(path).isFile()) return -1;
  try {
    const ini::IniDocument file = ini::IniFile::load(path);
    QStringList values;
    for (const char* key : {"TYPE", "STARTURL", "TITLE", "PRIORITY"})
      values.append(file.ReadString(kView, QString::fromLatin1(key), kMissing));
    if (values.contains(kMissing)) return refused(QStringLiteral("TYPE, STARTURL, TITLE oder PRIORITY fehlt."));
    if (values[0].toUpper() != QLatin1String("START"))
      return refused(QStringLiteral("TYPE ist nicht START, sondern \"") + values[0] + u'"');
    const StartObjectRunner& runner = startObjectRunner();
    if (!runner)
      return refused(QStringLiteral("Das Startobjekt \"") + values[1] +
                     QStringLiteral("\" kann nicht erstellt werden: keine Automation im Programm."));
    return runner(values[1]);
  } catch (const std::exception& e) {
    ConsoleLogException(e, kPlace);
    return 0;
  }
}

void setStartObjectRunner(StartObjectRunner runner) { startObjectRunner() = std::move(runner); }

}  // namespace velmora::core
