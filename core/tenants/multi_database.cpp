#include "core/tenants/multi_database.h"

#include "core/console/system_console.h"
#include "core/log/exception_message.h"
#include "core/log/velmconsole.h"
#include "core/tenants/tenant_list_store.h"
#include "core/tenants/tenant_selection_target.h"
#include "platform/registry/registry.h"
#include "platform/ui/translate.h"

#include <stdexcept>

namespace velmora::core {

namespace {

const QString kLoadPlace = QStringLiteral("TvelmMultiDatabase.LoadFromReg");

void logLoadProblem(const QString& text) { ConsoleLogException(std::runtime_error(text.toStdString()), kLoadPlace); }

// 0 local, 1 server, 2 any other kind, as the sub-system object keeps it.
int connectionKindOf(const QString& letter) {
  if (letter == QLatin1String("L")) return 0;
  if (letter == QLatin1String("S")) return 1;
  return 2;
}

QString letterOf(TConnectionType kind) {
  switch (kind) {
    case TConnectionType::ctLocal: return QStringLiteral("L");
    case TConnectionType::ctServer: return QStringLiteral("S");
    case TConnectionType::ctnovell: return QStringLiteral("N");
    default: return QStringLiteral("E");
  }
}

}  // namespace

TvelmMultiDatabase::TvelmMultiDatabase(QObject* owner) : QObject(owner) {}

TenantEntry TvelmMultiDatabase::Entry(int index) const {
  if (index < 0 || index >= Count() || index >= Path.size() || index >= ConnectionType.size() ||
      index >= TableName.size()) {
    throw std::out_of_range(
        QStringLiteral("Der Mandant Nummer %1 ist nicht in der Mandantenliste.").arg(index).toStdString());
  }
  return TenantEntry{Server[index], Path[index], ConnectionType[index], TableName[index]};
}

void TvelmMultiDatabase::setEntry(int index, const TenantEntry& entry) {
  Server[index] = entry.displayName;
  Path[index] = entry.path;
  ConnectionType[index] = entry.connectionType;
  TableName[index] = entry.fileName;
}

void TvelmMultiDatabase::LoadFromReg() {
  try {
    const std::optional<detail::LoadedTenantLists> loaded = detail::loadTenantLists();
    if (!loaded) return;
    for (const QString& text : loaded->recovered) logLoadProblem(text);
    for (const QString& text : loaded->dropped) logLoadProblem(text);
    Server = loaded->lists.servers;
    Path = loaded->lists.paths;
    ConnectionType = loaded->lists.connectionTypes;
    TableName = loaded->lists.names;
  } catch (const std::exception& e) {
    ConsoleLogException(e, kLoadPlace);
  }
}

void TvelmMultiDatabase::SaveToReg() {
  ConsoleLog(QStringLiteral("del"), 1);
  try {
    if (Server.size() != Path.size() || Server.size() != ConnectionType.size() || Server.size() != TableName.size()) {
      throw std::logic_error("Die vier Listen der Mandanten sind verschieden lang.");
    }
    detail::saveTenantLists(detail::TenantLists{Server, Path, ConnectionType, TableName});
    ConsoleLog(QStringLiteral("del ok"), 1);
    errorText_.clear();
  } catch (const std::exception& e) {
    errorText_ = QStringLiteral("SaveToReg:") + exceptionMessage(e);
  }
}

bool TvelmMultiDatabase::AddOrUpdate(const QString& displayName, const QString& path, const QString& letter,
                                     const QString& fileName) {
  try {
    errorText_.clear();
    QString folder = path;
    if (letter == QLatin1String("L") && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');

    for (int i = 0; i < Count(); ++i) {
      if (Server[i].compare(displayName, Qt::CaseInsensitive) != 0) continue;
      Path[i] = folder;
      ConnectionType[i] = letter;
      TableName[i] = fileName;
      lastAdded_ = i;
      SaveToReg();
      return true;
    }

    Server.append(displayName);
    Path.append(folder);
    ConnectionType.append(letter);
    TableName.append(fileName);
    const qsizetype index = Server.size() - 1;
    if (Path.size() - 1 != index || ConnectionType.size() - 1 != index || TableName.size() - 1 != index) {
      ConsoleError(
          ui::translate("Serverintegrität wurde verletzt. Bitte lösche alle angelegten Mandanten um die "
                        "Mandantenfähigkeit wiederherzustellen."));
      lastAdded_ = -1;
      return false;
    }
    lastAdded_ = static_cast<int>(index);
    SaveToReg();
    return true;
  } catch (const std::exception& e) {
    errorText_ = exceptionMessage(e);
    return false;
  }
}

bool TvelmMultiDatabase::AddMandant(const QString& displayName, const QString& path, TConnectionType kind,
                                    const QString& fileName) {
  return AddOrUpdate(displayName, path, letterOf(kind), fileName);
}

void TvelmMultiDatabase::AddDataBaseInfo(const TDataBaseInfo& info) {
  AddMandant(info.Description, info.Path, info.Local, info.DbName);
}

void TvelmMultiDatabase::SelectMandant(int index, bool save) {
  if (velmSubSystem == nullptr) throw std::logic_error("Die Mandantenliste ist mit keinem Subsystem verbunden.");
  const int current = velmSubSystem->currentTenantIndex();
  if (current >= 0 && current < Count()) LastConnected = current;
  if (index == -1 && lastAdded_ >= 0) index = lastAdded_;

  const TenantEntry entry = Entry(index);
  velmSubSystem->setCurrentTenant(index, entry.path, entry.displayName, entry.fileName,
                                  connectionKindOf(entry.connectionType));
  velmSubSystem->EnsureWordDocPath();

  registry::Registry reg;
  reg.OpenKey(QLatin1Char('\\') + detail::kSubSystemKey, true);
  reg.WriteString(QStringLiteral("ISDK"), velmSubSystem->GetDatabaseName());

  if (save) velmSubSystem->SaveOptions();
}

void TvelmMultiDatabase::Delete(int index) {
  if (index >= 0 && index < Count()) {
    Server.removeAt(index);
    if (index < Path.size()) Path.removeAt(index);
    if (index < ConnectionType.size()) ConnectionType.removeAt(index);
    if (index < TableName.size()) TableName.removeAt(index);
  }
  SaveToReg();
}

bool TvelmMultiDatabase::Edit(int index, const PropertiesDialog& showMandantProperties) {
  if (!showMandantProperties || index < 0 || index >= Count()) return false;
  TenantEntry entry = Entry(index);
  if (!showMandantProperties(entry)) return false;
  setEntry(index, entry);
  SaveToReg();
  return true;
}

}  // namespace velmora::core
