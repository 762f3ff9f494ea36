#pragma once

#include <QString>

#include <functional>
#include <memory>

// The program's standard services: the registry instance SystemServices,
// its set-up with the thirteen standard services, and one getter per key.
//
// The services belong to many subsystems. Each subsystem that brings a
// service registers a factory for its key (registerServiceFactory) before
// the services are created; a key without a factory gets a stand-in that is
// never enabled and that the getters answer as null (not available), so the
// registry and its indices are the same in every build. Main thread only.
namespace velmora::core {

class StdSysService;
class StdSystemServices;
class TvelmCache;
class TvelmScripts;
class TvelmXML;

using ServiceFactory = std::function<std::unique_ptr<StdSysService>()>;

// Makes the factory the one CreateStandardServices uses for that standard
// key (compared without regard to case); an empty factory puts the
// stand-in back. A factory that gives null is logged and the stand-in takes
// its place. Throws std::invalid_argument for a key that is not one of
// the thirteen.
void registerServiceFactory(const QString& key, const ServiceFactory& factory);

// Answers whether the option UseCTI is on; the telephony service "TAO" reads
// it at every stage walk. Unset: off.
void setCtiOptionQuery(std::function<bool()> isCtiOn);
// The answer of that query (false without one): the telephony service takes
// part in the stage walks only while the option is on.
bool ctiOptionOn();

// Creates SystemServices, creates and registers the thirteen services in
// their order (with the debug lines "Service DIA", "Service TM",
// "Service CACHE", "Service Tapi" and "Service DM") and starts stage 0.
// The services live until the program ends; the registry owns none of them.
void CreateStandardServices();

// Frees SystemServices (not the services).
void FreeStandardServices();

// The registry between CreateStandardServices and FreeStandardServices,
// else null.
StdSystemServices* SystemServices();

// The registered service of each key, or null (also while the key has only
// its stand-in: the subsystem that brings it is not part of the program).
StdSysService* GetSQLManipulatorService();   // "s4m"
StdSysService* GetFindDatafieldService();    // "s4f"
StdSysService* GetSelectionFieldsService();  // "s4s"
StdSysService* GetRegDatafieldService();     // "s4r"
TvelmXML* GetXMLService();                   // "ix"
StdSysService* GetToolsManagerService();     // "TOOLMNG"
TvelmScripts* GetScriptsService();           // "SCRIPTER"
StdSysService* GetHryService();              // "HRY"
StdSysService* GetDocumentService();         // "DM"
TvelmCache* GetCacheService();               // "ECACHE"
StdSysService* GetDirectImportService();     // "DIA"
StdSysService* GetTemplateService();         // "TM"
StdSysService* GetTapiService();             // "TAO"

}  // namespace velmora::core
