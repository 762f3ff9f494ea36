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

  EXPECT_EQ(consoleLogLines(),
            (QStringList{"DEBUG: Service DIA", "DEBUG: Service TM", "DEBUG: Service CACHE", "DEBUG: Service Tapi",
                         "DEBUG: Service DM", "DEBUG: Started service no 0", "DEBUG: Started service no 2",
                         "DEBUG: Started service no 4", "DEBUG: Started service no 6", "DEBUG: Started service no 7",
                         "DEBUG: Started service no 8"}));
  // The cache service's start does nothing, so it does not count as running.
  EXPECT_EQ(running(), (QStringList{"DIA", "DM", "SCRIPTER", "TOOLMNG", "ix"}));
}

TEST_F(StandardServices, LaterStagesStartOnlyTheirOwnServices) {
  CreateStandardServices();
  SystemServices()->StartStandardServices(1);
  EXPECT_EQ(running(), (QStringList{"DIA", "DM", "SCRIPTER", "TOOLMNG", "ix", "s4r", "s4s", "s4f"}));
  SystemServices()->StartStandardServices(2);
  EXPECT_TRUE(SystemServices()->IsRunning("s4m"));
  SystemServices()->StopStandardServices(1);
  EXPECT_EQ(running(), (QStringList{"DIA", "DM", "SCRIPTER", "TOOLMNG", "ix", "s4m"}));
}

TEST_F(StandardServices, TelephonyFollowsTheCtiOptionAtTheTimeOfTheWalk) {
  bool ctiOn = false;
  setCtiOptionQuery([&] { return ctiOn; });
  CreateStandardServices();
  EXPECT_FALSE(SystemServices()->IsRunning("TAO"));
  ctiOn = true;
  SystemServices()->StartStandardServices(0);
  EXPECT_TRUE(SystemServices()->IsRunning("TAO"));
}

TEST_F(StandardServices, GettersGiveTheServiceOfTheirKey) {
  CreateStandardServices();
  StdSystemServices* registry = SystemServices();
  const std::pair<const char*, const void*> cases[] = {
      {"s4m", GetSQLManipulatorService()},
      {"s4f", GetFindDatafieldService()},
      {"s4s", GetSelectionFieldsService()},
      {"s4r", GetRegDatafieldService()},
      {"TOOLMNG", GetToolsManagerService()},
      {"SCRIPTER", GetScriptsService()},
      {"HRY", GetHryService()},
      {"DM", GetDocumentService()},
      {"ECACHE", GetCacheService()},
      {"DIA", GetDirectImportService()},
      {"TM", GetTemplateService()},
      {"TAO", GetTapiService()},
  };
  for (const auto& [key, service] : cases) {
    EXPECT_NE(service, nullptr) << key;
    EXPECT_EQ(service, registry->GetService(key)) << key;
  }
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
  EXPECT_NE(GetDocumentService(), nullptr) << "a factory that gives nothing leaves the plain service";
  EXPECT_TRUE(consoleLogLines().filter("with message: Service DM could not be created").size() == 1);
  registerServiceFactory("DM", {});

  EXPECT_THROW(registerServiceFactory("XYZ", [] { return std::unique_ptr<StdSysService>(); }), std::invalid_argument);
}

TEST_F(StandardServices, FreeingTheRegistryLeavesTheServicesAlive) {
  CreateStandardServices();
  StdSysService* documents = GetDocumentService();
  FreeStandardServices();
  EXPECT_EQ(SystemServices(), nullptr);
  EXPECT_EQ(GetDocumentService(), nullptr);
  EXPECT_EQ(GetXMLService(), nullptr);
  EXPECT_TRUE(documents->Run) << "the service outlives its registry";
}

}  // namespace
}  // namespace velmora::core
