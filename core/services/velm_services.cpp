#include "core/services/velm_services.h"

#include "core/config/velm_xml.h"
#include "core/log/velmconsole.h"
#include "core/services/standard_service_table.h"
#include "core/services/std_system_services.h"
#include "core/services/velm_cache.h"
#include "core/services/velm_scripts.h"
#include "platform/os/folders.h"

#include <QHash>

#include <stdexcept>
#include <utility>
#include <vector>

namespace velmora::core {

namespace {

struct ServiceState {
  QHash<QString, ServiceFactory> factories;  // by upper-cased key
  std::function<bool()> isCtiOn;
  std::unique_ptr<StdSystemServices> registry;
  // Every service ever created: services outlive their registry.
  std::vector<std::unique_ptr<StdSysService>> living;
};

ServiceState& state() {
  static ServiceState s;
  return s;
}

const detail::StandardServiceRow* standardRow(const QString& key) {
  for (const detail::StandardServiceRow& row : detail::kStandardServices) {
    if (key.compare(QLatin1String(row.key), Qt::CaseInsensitive) == 0) return &row;
  }
  return nullptr;
}

// The folder the configuration file lives in: the script manager's.
QString configurationFolder() {
  if (const TvelmScripts* scripts = GetScriptsService()) return scripts->SystemFolder;
  return os::programFolderWithSeparator() + QStringLiteral("System/");
}

// The services this folder brings itself; the other keys belong to later
// subsystems.
std::unique_ptr<StdSysService> builtInService(const detail::StandardServiceRow& row) {
  const QLatin1String key(row.key);
  if (key == QLatin1String("ECACHE")) return std::make_unique<TvelmCache>();
  if (key == QLatin1String("SCRIPTER")) return std::make_unique<TvelmScripts>();
  if (key == QLatin1String("ix")) return std::make_unique<TvelmXML>(configurationFolder());
  return std::make_unique<detail::UnavailableService>(row);
}

std::unique_ptr<StdSysService> createService(const detail::StandardServiceRow& row) {
  const ServiceFactory factory = state().factories.value(QString::fromLatin1(row.key).toUpper());
  if (factory) {
    if (std::unique_ptr<StdSysService> service = factory()) return service;
    ConsoleLog(QStringLiteral("Service ") + QLatin1String(row.key) + QStringLiteral(" could not be created"), 1);
  }
  return builtInService(row);
}

// The service of the key, or null when the registry is gone or the key has
// only its stand-in.
template <typename Service>
Service* typedService(const char* key) {
  StdSystemServices* registry = SystemServices();
  if (registry == nullptr) return nullptr;
  StdSysService* found = registry->GetService(QString::fromLatin1(key));
  if (dynamic_cast<detail::UnavailableService*>(found) != nullptr) return nullptr;
  return dynamic_cast<Service*>(found);
}

StdSysService* service(const char* key) { return typedService<StdSysService>(key); }

}  // namespace

bool ctiOptionOn() {
  const std::function<bool()>& isCtiOn = state().isCtiOn;
  return isCtiOn && isCtiOn();
}

void registerServiceFactory(const QString& key, const ServiceFactory& factory) {
  if (standardRow(key) == nullptr) throw std::invalid_argument("not a standard service key: " + key.toStdString());
  state().factories.insert(key.toUpper(), factory);
}

void setCtiOptionQuery(std::function<bool()> isCtiOn) { state().isCtiOn = std::move(isCtiOn); }

void CreateStandardServices() {
  ServiceState& s = state();
  s.registry = std::make_unique<StdSystemServices>();
  for (const detail::StandardServiceRow& row : detail::kStandardServices) {
    if (row.debugLine != nullptr) ConsoleLog(QString::fromLatin1(row.debugLine), 5);
    s.living.push_back(createService(row));
    s.registry->RegisterService(QString::fromLatin1(row.key), s.living.back().get());
  }
  s.registry->StartStandardServices(0);
}

void FreeStandardServices() { state().registry.reset(); }

StdSystemServices* SystemServices() { return state().registry.get(); }

StdSysService* GetSQLManipulatorService() { return service("s4m"); }
StdSysService* GetFindDatafieldService() { return service("s4f"); }
StdSysService* GetSelectionFieldsService() { return service("s4s"); }
StdSysService* GetRegDatafieldService() { return service("s4r"); }
StdSysService* GetToolsManagerService() { return service("TOOLMNG"); }
TvelmScripts* GetScriptsService() { return typedService<TvelmScripts>("SCRIPTER"); }
StdSysService* GetHryService() { return service("HRY"); }
StdSysService* GetDocumentService() { return service("DM"); }
TvelmCache* GetCacheService() { return typedService<TvelmCache>("ECACHE"); }
StdSysService* GetDirectImportService() { return service("DIA"); }
StdSysService* GetTemplateService() { return service("TM"); }
StdSysService* GetTapiService() { return service("TAO"); }

TvelmXML* GetXMLService() { return typedService<TvelmXML>("ix"); }

}  // namespace velmora::core
