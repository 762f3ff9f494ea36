#include "scripting/common/script_database_list.h"

#include "platform/registry/registry.h"

#include <stdexcept>

namespace velmora::scripting {

namespace {

const char kSubSystem[] = "\\Software\\korrand\\velm1\\SubSystem";
const char kMultiServer[] = "\\Software\\korrand\\velm1\\SubSystem\\MultiServer";

const QString& entry(const QStringList& list, int index) {
  if (index < 0 || index >= list.size())
    throw std::out_of_range("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")");
  return list[index];
}

QString withGdbExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const qsizetype separator = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
  return (dot > separator ? name.left(dot) : name) + QStringLiteral(".GDB");
}

}  // namespace

void TvmScriptDatabaseList::LoadFromReg() {
  try {
    Server.clear();
    Path.clear();
    Names.clear();
    registry::Registry reg;
    if (!reg.KeyExists(QString::fromLatin1(kMultiServer))) return;
    const QString key = QString::fromLatin1(kMultiServer) + QLatin1Char('\\');
    Server = reg.readStringList(key + QStringLiteral("Servers"));
    Path = reg.readStringList(key + QStringLiteral("URLS"));
    ConnectionTypes = reg.readStringList(key + QStringLiteral("ConnectionTypes"));
    Names = reg.readStringList(key + QStringLiteral("Names"));
  } catch (const std::exception& e) {
    if (ErrMng) ErrMng->AddException(e, QStringLiteral("TvmDatabaseInfo"));
  }
}

int TvmScriptDatabaseList::GetStdDatabase() const {
  try {
    registry::Registry reg;
    if (!reg.OpenKeyReadOnly(QString::fromLatin1(kSubSystem)) || !reg.ValueExists(QStringLiteral("ClientNo"))) return 0;
    try {
      return reg.ReadInteger(QStringLiteral("ClientNo"));
    } catch (const std::exception&) {
      return reg.ReadString(QStringLiteral("ClientNo")).trimmed().toInt();
    }
  } catch (const std::exception&) {
    return 0;
  }
}

QString TvmScriptDatabaseList::GetTestDatabaseName(int Index) const {
  const QString type = entry(ConnectionTypes, Index);
  const QString file = withGdbExtension(entry(Names, Index));
  const QString server = entry(Path, Index);
  if (type == QLatin1String("S")) return server + QLatin1Char(':') + file;
  QString folder = server;
  if (!folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('\\');
  return QStringLiteral("localhost:") + folder + file;
}

}  // namespace velmora::scripting
