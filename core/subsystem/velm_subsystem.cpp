#include "core/subsystem/velm_subsystem.h"

#include "core/agent/requirement_texts.h"
#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"
#include "core/log/velmconsole.h"
#include "core/options/current_printer.h"
#include "core/options/option_keys.h"
#include "core/options/option_table.h"
#include "core/options/setting_values.h"
#include "core/subsystem/connection_string.h"
#include "core/subsystem/document_folders.h"
#include "core/subsystem/screen_check.h"
#include "core/tenants/multi_database.h"
#include "platform/os/folders.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QDir>

#include <cstdlib>
#include <stdexcept>

namespace velmora::core {

namespace {

using optionkeys::kSubSystem;

const QString kClientNo = QStringLiteral("ClientNo");

std::function<QSize()>& screenSizeOverride() {
  static std::function<QSize()> override;
  return override;
}

std::function<void(int)>& processExitOverride() {
  static std::function<void(int)> override;
  return override;
}

std::optional<QSize> screenSize() {
  if (screenSizeOverride()) return screenSizeOverride()();
  return primaryScreenSize();
}

void endProcess(int exitCode) {
  if (processExitOverride()) {
    processExitOverride()(exitCode);
    return;
  }
  std::exit(exitCode);
}

QString brandFolderName() { return GetBrandString(brand::kFileProductName, QStringLiteral("Velmora")); }

void debugLine(const QString& text) { ConsoleLog(text, 5); }

// ClientNo, a double word; -1 when missing. Raises RegistryError when it is
// of the wrong kind or the registry cannot be read.
int readClientNo() {
  registry::Registry reg;
  if (!reg.OpenKeyReadOnly(QLatin1Char('\\') + kSubSystem) || !reg.ValueExists(kClientNo)) return -1;
  return std::max(-1, reg.ReadInteger(kClientNo));
}

}  // namespace

TvelmSubSystem::TvelmSubSystem(QObject* owner) : QObject(owner), options_(std::make_unique<TvelmOptions>()) {}

TvelmSubSystem::~TvelmSubSystem() = default;

void TvelmSubSystem::setScreenSizeForTesting(std::function<QSize()> size) { screenSizeOverride() = std::move(size); }

void TvelmSubSystem::setProcessExitForTesting(std::function<void(int)> exitProcess) {
  processExitOverride() = std::move(exitProcess);
}

bool TvelmSubSystem::ForceFolder(const QString& folder) {
  QString path = folder;
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  if (QDir().mkpath(path)) return true;
  FailedFolders << path;
  FailedFolderErrors << ui::translate("Verzeichnis konnte nicht erstellt werden.");
  return false;
}

QString TvelmSubSystem::WordDocPath() {
  QString path = documentsFolder() + brandFolderName() + QLatin1Char('/');
  if (!CurrentName.isEmpty() && !CurrentMandant.isEmpty()) path += safeFolderName(CurrentMandant) + QLatin1Char('/');
  path += QStringLiteral("Dokumente/");
  ForceFolder(path);
  return path;
}

void TvelmSubSystem::EnsureWordDocPath() { WordDocPath(); }

QString TvelmSubSystem::GetDocumentFolder(const QString& name) {
  const QString path =
      documentsFolder() + brandFolderName() + QLatin1Char('/') + safeFolderName(name) + QLatin1Char('/');
  ForceFolder(path);
  return path;
}

void TvelmSubSystem::DetectOperatingSystem() { OperatingSystem = QStringLiteral("Linux"); }

void TvelmSubSystem::checkScreen() {
  const std::optional<QSize> size = screenSize();
  if (!size || !size->isValid() || !screenTooSmall(*size)) return;
  ui::messageBox(ui::MessageKind::Error, QString(), MsgLowScreenResolution(), ui::Button::Cancel);
  endProcess(1);
}

void TvelmSubSystem::Init() {
  DetectOperatingSystem();
  debugLine(QStringLiteral("a"));
  checkScreen();
  debugLine(QStringLiteral("b"));
  FilesPath = os::programFolderWithSeparator();
  debugLine(QStringLiteral("c"));
  LoadDataBasics();
  LoadOptions();
  debugLine(QStringLiteral("d"));
  if (CurrentIndex == -1) SaveOptions();
  TempPath = applicationTempFolder();
  ForceFolder(TempPath);
}

void TvelmSubSystem::LoadDataBasics() {
  try {
    CurrentIndex = readClientNo();
  } catch (const std::exception& e) {
    CurrentIndex = -1;
    ConsoleLogException(e, QStringLiteral("LoadDataBasics"));
  }
  if (CurrentIndex >= 0) {
    try {
      if (MultiDatabaseObject == nullptr) throw std::logic_error("Es ist keine Mandantenliste verbunden.");
      MultiDatabaseObject->SelectMandant(CurrentIndex, false);
    } catch (const std::exception& e) {
      CurrentIndex = -1;
      ConsoleLogException(e, QStringLiteral("LoadDataBasics"));
    }
  }
  debugLine(QStringLiteral("05 : inx =") + QString::number(CurrentIndex));

  RecoveryCode = readBoolSetting(kSubSystem, QStringLiteral("RecoveryCode"), false);
  CurrentMandant = readStringSetting(kSubSystem, QStringLiteral("Client"), QStringLiteral("Standard"));
  loadOptionFields(languageTable(), *options_);
  loadOptionFields(mailMergeTable(), *options_);
  loadOptionFields({dbaPasswordOption()}, *options_);
  BuildConnectionParams();
}

void TvelmSubSystem::LoadOptions() {
  loadOptionFields(optionTable(), *options_);
  selectCurrentPrinter(options_->Printer);
}

void TvelmSubSystem::SaveOptions() {
  writeStringSetting(kSubSystem, QStringLiteral("Client"), CurrentMandant);
  registry::Registry reg;
  reg.OpenKey(QLatin1Char('\\') + kSubSystem, true);
  reg.WriteInteger(kClientNo, CurrentIndex);
  saveOptionFields(languageTable(), *options_);
  writeBoolSetting(kSubSystem, QStringLiteral("RecoveryCode"), RecoveryCode);
  saveOptionFields(optionTable(), *options_);
  saveOptionFields(mailMergeTable(), *options_);
  // The shipped default is not written, so that a changed default reaches
  // every workstation that never set its own password.
  if (options_->DBAPassword != TvelmOptions().DBAPassword) saveOptionFields({dbaPasswordOption()}, *options_);
}

void TvelmSubSystem::BuildConnectionParams() {
  Options = QStringList{
      QStringLiteral("user_name=sysdba"),
      QStringLiteral("password=") + options_->DBAPassword,
      QStringLiteral("lc_ctype=") + options_->StdLangDriver,
      QStringLiteral("no_auto_undo"),
  };
}

QString TvelmSubSystem::BuildConnectionString(const QString& folderOrServer, const QString& fileName, int kind) {
  return buildConnectionString(folderOrServer, fileName, kind);
}

QString TvelmSubSystem::ExplainConnectionError(const QString& message) { return explainConnectionError(message); }

QString TvelmSubSystem::GetDatabaseName() {
  const QString name = BuildConnectionString(DatabasePath, CurrentName, ConnectionType);
  ConsoleLog(QStringLiteral("Databasename=") + name, 1);
  ConsoleLog(ConnectionType != 0 ? QStringLiteral("network connection") : QStringLiteral("local connection"), 1);
  ConsoleLog(QStringLiteral("DatabasePath=") + DatabasePath + QStringLiteral(" CurrentName=") + CurrentName, 1);
  return name;
}

QString TvelmSubSystem::GetConnectionString(const TDataBaseInfo& info) {
  const QString text = BuildConnectionString(info.Path, info.DbName, static_cast<int>(info.Local));
  ConsoleLog(ConnectionType != 0 ? QStringLiteral("network connection") : QStringLiteral("local connection"), 1);
  ConsoleLog(QStringLiteral("ConnectionString=") + text, 1);
  return text;
}

std::unique_ptr<TDataBaseInfo> TvelmSubSystem::GetDataBaseInfo(int index) const {
  if (MultiDatabaseObject == nullptr) return nullptr;
  try {
    const TenantEntry entry = MultiDatabaseObject->Entry(index);
    auto info = std::make_unique<TDataBaseInfo>();
    info->DbName = entry.fileName;
    info->Path = entry.path;
    info->Description = entry.displayName;
    info->Local = ConnectionTypeFromLetter(entry.connectionType);
    return info;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void TvelmSubSystem::setCurrentTenant(int index, const QString& databasePath, const QString& displayName,
                                      const QString& fileName, int connectionType) {
  DatabasePath = databasePath;
  CurrentMandant = displayName;
  CurrentName = fileName;
  ConnectionType = connectionType;
  CurrentIndex = index;
}

}  // namespace velmora::core
