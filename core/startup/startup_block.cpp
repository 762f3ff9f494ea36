#include "core/startup/startup_block.h"

#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"
#include "core/config/velm_xml.h"
#include "core/forms/service_notice.h"
#include "core/log/command_line.h"
#include "core/log/logger.h"
#include "core/services/std_system_services.h"
#include "core/services/velm_services.h"
#include "core/startup/application_tag.h"
#include "core/startup/session_services.h"
#include "core/startup/settings_damage_report.h"
#include "core/startup/soft_start.h"
#include "core/startup/start_addon.h"
#include "core/startup/startup_modules.h"
#include "core/startup/sub_system_module.h"
#include "core/startup/termination_watch.h"
#include "core/startup/translation.h"
#include "core/startup/vmcompiler.h"
#include "core/subsystem/login_provider.h"
#include "core/subsystem/velm_subsystem.h"
#include "platform/ui/message_service.h"
#include "platform/ui/termination.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QLocale>

#include <functional>
#include <memory>

namespace velmora::core {

namespace {

const char kLanguageWarning[] =
    "Warnung! Sie verwenden unterschiedliche Spracheinstellungen. Die Sprache in den Windows Regions- und "
    "Ländereinstellungen stimmt nicht mit der aktuellen (configure.zxml) Lokalisierungsdatei überein. Diese "
    "Betriebsart wird nicht empfohlen.\r\n Installieren Sie bitte eine korrekte Sprachversion von Velmora.\r\n\r\n"
    "Warning! You use different language settings. The language has been set in your windows area and country "
    "settings does not correspond with the localization file. This mode is not recommended.\r\n Please install a "
    "correctly language version of Velmora.";

class StartupBlock final : public LoginLoopHost {
 public:
  explicit StartupBlock(const StartupModules& modules) : modules_(modules) {}
  ~StartupBlock() override;

  int run();

  bool mainWindowExists() const override { return mainWindow_ != nullptr; }
  void abandonStart() override { applicationTag().abandonStart(); }

 private:
  void prepareApplication();
  void createSubSystemModule();
  void createScriptEngineAndSession();
  void languageStep();
  void loginStep();
  bool desktopModulesPresent() const;
  void createDataModules();
  void runCommandLineTests();
  void createDesktop();
  void createOptionalModule(const std::function<void()>& create, const char* logLine, const char* className);
  void startMainWindow();
  int runEventLoop();

  ApplicationTag& tag() const { return applicationTag(); }
  TvelmSubSystem* subSystem() const { return subSystemModule_ ? subSystemModule_->SubSystem() : nullptr; }

  const StartupModules& modules_;
  // First, so that it reports a damaged settings file until the last module is gone.
  SettingsDamageReport settingsDamageReport_;
  // SIGTERM and SIGINT close the windows instead of stopping the database engine.
  TerminationWatch terminationWatch_;
  std::unique_ptr<TSubSYSTEM> subSystemModule_;
  std::unique_ptr<Tvmcompiler> scriptEngine_;
  bool servicesCreated_ = false;
  std::unique_ptr<StartupMainWindow> mainWindow_;
};

StartupBlock::~StartupBlock() {
  mainWindow_.reset();
  if (servicesCreated_) freeServicesUntilSessionModule();
  scriptEngine_.reset();
  if (TvelmSubSystem* sub = subSystem()) sub->setLoginLoopHost(nullptr);
  subSystemModule_.reset();
  setAbandonStartHandler({});
}

int StartupBlock::run() {
  prepareApplication();
  createSubSystemModule();
  if (!tag().abandoned()) tag().set(TCustomViewsCollection().RunStartAddOn());
  if (!tag().abandoned()) createScriptEngineAndSession();
  if (tag().abandoned()) return runEventLoop();

  if (!desktopModulesPresent()) {
    WriteLog(QStringLiteral("Der Start endet hier: Hauptfenster und Datenmodule sind nicht Teil des Programms."));
    return runEventLoop();
  }
  createDataModules();
  QGuiApplication::setApplicationDisplayName(
      GetBrandString(brand::kLongTitle, QString::fromLatin1(brand::kDefaultLongTitle)));
  runCommandLineTests();
  QCoreApplication::processEvents();
  if (!tag().abandoned()) createDesktop();
  return runEventLoop();
}

void StartupBlock::prepareApplication() {
  // Dates, numbers and the texts are German; the date tools write the short
  // date format "dd.mm.yyyy" themselves.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Translation::setCurrentLanguage(QStringLiteral("de"));

  QGuiApplication::setApplicationDisplayName(QString::fromLatin1(brand::kDefaultMakerName));
  setLoggerBrandName(GetBrandString(brand::kFileProductName, QString::fromLatin1(brand::kDefaultProductName)));
  setAbandonStartHandler([] { applicationTag().set(ApplicationTag::kAbandon); });
  tag().set(ApplicationTag::kGoOn);

  setNoSoftStart(HasSwitch(QStringLiteral("/nosoftstart")));
  if (NoSoftStart()) WriteLog(QStringLiteral("no softstart."));
}

void StartupBlock::createSubSystemModule() {
  WriteLog(QStringLiteral("init Icons"));
  if (modules_.createIconHolder) modules_.createIconHolder();
  WriteLog(QStringLiteral("init SubSystem"));
  subSystemModule_ = std::make_unique<TSubSYSTEM>(modules_);
  if (TvelmSubSystem* sub = subSystem()) sub->setLoginLoopHost(this);
}

void StartupBlock::createScriptEngineAndSession() {
  WriteLog(QStringLiteral("init velmScript"));
  scriptEngine_ = modules_.createScriptEngine ? modules_.createScriptEngine() : std::make_unique<Tvmcompiler>();
  if (tag().value() == ApplicationTag::kAutomation) {
    WriteLog(QStringLiteral("init OLE Systemdata"));
    return;
  }
  WriteLog(QStringLiteral("init Systemdata"));
  if (modules_.createSystemData) {
    modules_.createSystemData();
  } else {
    createServicesUntilSessionModule(subSystem());
    servicesCreated_ = true;
  }
  languageStep();
  loginStep();
  // Services of stage 1 work on the tenant: none without a login.
  if (!tag().abandoned()) {
    if (StdSystemServices* services = SystemServices()) services->StartStandardServices(1);
  }
}

void StartupBlock::languageStep() {
  TvelmXML* configuration = GetXMLService();
  const QString configured =
      configuration ? configuration->ReadValue(QStringLiteral("CFG:GUI"), QStringLiteral("language")) : QString();
  if (configured.isEmpty()) {
    Translation::setCurrentLanguage(QStringLiteral("de"));
    return;
  }
  if (!Translation::currentLanguage().contains(configured))
    ui::messageDlg(ui::translate(kLanguageWarning), ui::MessageKind::Warning, ui::Button::Ignore);
  Translation::setCurrentLanguage(configured);
  if (Translation::currentLanguage() == QLatin1String("de") && modules_.loadGermanGridTexts)
    modules_.loadGermanGridTexts();
}

void StartupBlock::loginStep() {
  TvelmSubSystem* sub = subSystem();
  if (sub == nullptr) {
    WriteLog(QStringLiteral("Anmeldung nicht möglich: das Sub-System wurde nicht erstellt."));
    abandonStart();
    return;
  }
  if (modules_.runLogin)
    modules_.runLogin(*sub);
  else
    sub->ShowLogin(nullptr);
}

// The main window needs the stored procedures and the address data module;
// the Word data, popup and drag-and-drop modules of later subsystems are
// created when the program has them (their steps log that they are missing).
bool StartupBlock::desktopModulesPresent() const {
  return modules_.createStoredProcs && modules_.createData && modules_.createMainWindow;
}

void StartupBlock::createDataModules() {
  modules_.createStoredProcs();
  WriteLog(QStringLiteral("init StoredProcs"));
  modules_.createData();
  WriteLog(QStringLiteral("init Data"));
}

void StartupBlock::runCommandLineTests() {
  if (HasSwitch(QStringLiteral("/opti"))) {
    if (!modules_.runEnvironmentTest)
      WriteLog(QStringLiteral("/opti: der Umgebungstest ist nicht Teil des Programms."));
    else if (!modules_.runEnvironmentTest())
      requestProgramTermination();
  }
  if (HasSwitch(QStringLiteral("/upd"))) {
    if (modules_.showUpdateInfoTest)
      modules_.showUpdateInfoTest();
    else
      WriteLog(QStringLiteral("/upd: die Update-Information ist nicht Teil des Programms."));
    requestProgramTermination();
  }
}

void StartupBlock::createOptionalModule(const std::function<void()>& create, const char* logLine,
                                        const char* className) {
  if (!create) {
    WriteLog(QString::fromLatin1(className) + QStringLiteral(" ist nicht Teil des Programms."));
    return;
  }
  create();
  WriteLog(QString::fromLatin1(logLine));
}

void StartupBlock::createDesktop() {
  tag().set(ApplicationTag::kGoOn);
  createOptionalModule(modules_.createWordData, "init worddata", "TWordData");
  createOptionalModule(modules_.createPopups, "init popups", "Tpopups_system");
  createOptionalModule(modules_.createDragDrop, "init drag&drop", "Tmodul_dragdrop");
  softPause();
  mainWindow_ = modules_.createMainWindow();
  WriteLog(QStringLiteral("init main desktop"));
  softPause();
  if (!mainWindow_) return;
  if (!ui::terminationRequested() && tag().value() == ApplicationTag::kGoOn) startMainWindow();
  if (!ui::terminationRequested() && tag().value() == ApplicationTag::kGoOn) mainWindow_->ShowStartupReminders();
}

void StartupBlock::startMainWindow() {
  ui::WaitCursor wait;
  mainWindow_->InitGroups();
  mainWindow_->show();
  softPause();
  mainWindow_->LadeSchemaCommon(QStringLiteral("Standard Desktop"));
  softPause();
  mainWindow_->SetRefreshActive(true);
  mainWindow_->showAddressTypeOfCurrentAddress();
  if (modules_.loadAddOnViews) modules_.loadAddOnViews();
  if (modules_.createSearchForm) modules_.createSearchForm();
}

int StartupBlock::runEventLoop() {
  if (!mainWindow_ || ui::terminationRequested()) return 0;
  return QCoreApplication::exec();
}

}  // namespace

int runStartupBlock(const StartupModules& modules) {
  try {
    StartupBlock block(modules);
    return block.run();
  } catch (...) {
    // The start ends silently, whatever went wrong (a log that cannot be
    // written included).
    return 0;
  }
}

}  // namespace velmora::core
