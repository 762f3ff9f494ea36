// The standard services as the program sets them up: order, debug lines,
// stage walks, getters, the configuration file service and the factories
// subsystems register.
#include "core/services/velm_services.h"

#include "core/config/velm_xml.h"
#include "core/services/std_system_services.h"
#include "core/services/tests/service_log.h"
#include "core/services/velm_cache.h"
#include "core/services/velm_scripts.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace velmora::core {
namespace {

using testing::consoleLogLines;

const QStringList kKeys{"DIA",     "TM", "ECACHE", "TAO", "DM",  "HRY", "SCRIPTER",
                        "TOOLMNG", "ix", "s4r",    "s4s", "s4f", "s4m"};

class StandardServices : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString system = QDir(velmora::testing::homeDir()).filePath(QStringLiteral("System"));
    QDir().mkpath(system);
    QFile file(QDir(system).filePath(QStringLiteral("configure.zxml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<CFG:GUI>\r\nlanguage := 'en';\r\n</CFG>\r\n");
    setCtiOptionQuery({});
    testing::clearConsoleLog();
  }
  void TearDown() override {
    FreeStandardServices();
    setCtiOptionQuery({});
  }

  static QStringList running() {
    QStringList keys;
    for (const QString& key : kKeys)
      if (SystemServices()->IsRunning(key)) keys.append(key);
    return keys;
  }
};

TEST_F(StandardServices, AreRegisteredInOrderWithTheirDebugLinesAndStageZeroStarted) {
  CreateStandardServices();
  StdSystemServices* registry = SystemServices();
  ASSERT_NE(registry, nullptr);
  ASSERT_EQ(registry->ServiceCount(), 13);
  for (int i = 0; i < kKeys.size(); ++i) EXPECT_EQ(registry->IndexOfService(kKeys[i]), i) << kKeys[i].toStdString();

  EXPECT_EQ(consoleLogLines(), (QStringList{"DEBUG: Service DIA", "DEBUG: Service TM", "DEBUG: Service CACHE",
                                            "DEBUG: Service Tapi", "DEBUG: Service DM", "DEBUG: Started service no 2",
                                            "DEBUG: Started service no 6", "DEBUG: Started service no 8"}));
  // The cache service's start does nothing, so it does not count as running;
  // the keys whose subsystems brought nothing here have stand-ins, which
  // never run.
  EXPECT_EQ(running(), (QStringList{"SCRIPTER", "ix"}));
}

TEST_F(StandardServices, LaterStagesStartOnlyTheirOwnServices) {
  struct Staged : StdSysService {
    explicit Staged(int stage) : stage_(stage) {}
    bool GetIsEnabled() const override { return true; }
    int GetStartStage() const override { return stage_; }
    int stage_;
  };
  for (const char* key : {"s4r", "s4s", "s4f"}) registerServiceFactory(key, [] { return std::make_unique<Staged>(1); });
  registerServiceFactory("s4m", [] { return std::make_unique<Staged>(2); });
  CreateStandardServices();
  SystemServices()->StartStandardServices(1);
  EXPECT_EQ(running(), (QStringList{"SCRIPTER", "ix", "s4r", "s4s", "s4f"}));
  SystemServices()->StartStandardServices(2);
  EXPECT_TRUE(SystemServices()->IsRunning("s4m"));
  SystemServices()->StopStandardServices(1);
  EXPECT_EQ(running(), (QStringList{"SCRIPTER", "ix", "s4m"}));
  for (const char* key : {"s4r", "s4s", "s4f", "s4m"}) registerServiceFactory(key, {});
}

TEST_F(StandardServices, TelephonyFollowsTheCtiOptionAtTheTimeOfTheWalk) {
  struct Telephony : StdSysService {
    bool GetIsEnabled() const override { return ctiOptionOn(); }
  };
  registerServiceFactory("TAO", [] { return std::make_unique<Telephony>(); });
  bool ctiOn = false;
  setCtiOptionQuery([&] { return ctiOn; });
  CreateStandardServices();
  EXPECT_FALSE(SystemServices()->IsRunning("TAO"));
  ctiOn = true;
  SystemServices()->StartStandardServices(0);
  EXPECT_TRUE(SystemServices()->IsRunning("TAO"));
  registerServiceFactory("TAO", {});
}

TEST_F(StandardServices, GettersGiveTheServiceOfTheirKeyAndNullForAStandIn) {
  struct Brought : StdSysService {};
  const std::pair<const char*, StdSysService* (*)()> getters[] = {
      {"s4m", GetSQLManipulatorService}, {"s4f", GetFindDatafieldService},    {"s4s", GetSelectionFieldsService},
      {"s4r", GetRegDatafieldService},   {"TOOLMNG", GetToolsManagerService}, {"HRY", GetHryService},
      {"DM", GetDocumentService},        {"DIA", GetDirectImportService},     {"TM", GetTemplateService},
      {"TAO", GetTapiService},
  };
  CreateStandardServices();
  for (const auto& [key, get] : getters) {
    EXPECT_EQ(get(), nullptr) << key << ": only the stand-in is registered";
    EXPECT_NE(SystemServices()->GetService(key), nullptr) << key << ": the row is kept";
    EXPECT_FALSE(SystemServices()->GetService(key)->IsEnabled()) << key;
  }
  FreeStandardServices();

  for (const auto& [key, get] : getters) registerServiceFactory(key, [] { return std::make_unique<Brought>(); });
  CreateStandardServices();
  for (const auto& [key, get] : getters) {
    EXPECT_NE(get(), nullptr) << key;
    EXPECT_EQ(get(), SystemServices()->GetService(key)) << key;
  }
  for (const auto& [key, get] : getters) registerServiceFactory(key, {});
  EXPECT_NE(GetScriptsService(), nullptr);
  EXPECT_EQ(GetCacheService()->Cache(), nullptr) << "no mail merge registered its cache";
}

TEST_F(StandardServices, ConfigurationFileComesFromTheScriptManagersSystemFolder) {
  CreateStandardServices();
  EXPECT_EQ(GetScriptsService()->SystemFolder, velmora::testing::homeDir() + "/System/");
  ASSERT_NE(GetXMLService(), nullptr);
  EXPECT_EQ(GetXMLService()->ReadValue("CFG:GUI", "language"), "en");
}

TEST_F(StandardServices, AMissingConfigurationFileWarnsAndReadsEmpty) {
  QFile::remove(velmora::testing::homeDir() + "/System/configure.zxml");
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrIgnore, "configure.zxml");
  CreateStandardServices();
  ASSERT_NE(GetXMLService(), nullptr);
  EXPECT_EQ(GetXMLService()->ReadValue("CFG:GUI", "language"), "");
  EXPECT_TRUE(SystemServices()->IsRunning("ix"));
}

TEST_F(StandardServices, ARegisteredFactoryBringsTheServiceOfItsKey) {
  struct Documents : StdSysService {
    bool GetIsEnabled() const override { return true; }
  };
  StdSysService* made = nullptr;
  registerServiceFactory("dm", [&] {
    auto service = std::make_unique<Documents>();
    made = service.get();
    return service;
  });
  CreateStandardServices();
  EXPECT_EQ(GetDocumentService(), made);
  EXPECT_TRUE(made->Run);

  FreeStandardServices();
  registerServiceFactory("DM", [] { return std::unique_ptr<StdSysService>(); });
  CreateStandardServices();
  EXPECT_EQ(GetDocumentService(), nullptr) << "a factory that gives nothing leaves the stand-in";
  EXPECT_TRUE(consoleLogLines().filter("with message: Service DM could not be created").size() == 1);
  registerServiceFactory("DM", {});

  EXPECT_THROW(registerServiceFactory("XYZ", [] { return std::unique_ptr<StdSysService>(); }), std::invalid_argument);
}

TEST_F(StandardServices, FreeingTheRegistryLeavesTheServicesAlive) {
  struct Documents : StdSysService {
    bool GetIsEnabled() const override { return true; }
  };
  registerServiceFactory("DM", [] { return std::make_unique<Documents>(); });
  CreateStandardServices();
  registerServiceFactory("DM", {});
  StdSysService* documents = GetDocumentService();
  ASSERT_NE(documents, nullptr);
  FreeStandardServices();
  EXPECT_EQ(SystemServices(), nullptr);
  EXPECT_EQ(GetDocumentService(), nullptr);
  EXPECT_EQ(GetXMLService(), nullptr);
  EXPECT_TRUE(documents->Run) << "the service outlives its registry";
}

}  // namespace
}  // namespace velmora::core
