#include "core/startup/start_addon.h"

#include "core/startup/tests/startup_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace velmora::core {
namespace {

using namespace testing;

class StartAddOnTest : public ::testing::Test {
 protected:
  void TearDown() override { setStartObjectRunner({}); }
};

TEST_F(StartAddOnTest, WithoutTheFileTheStartGoesOn) {
  QFile::remove(homePath("System/CoreSys.kdt"));
  setStartObjectRunner([](const QString&) -> int { throw std::logic_error("not called"); });
  EXPECT_EQ(TCustomViewsCollection().RunStartAddOn(), -1);
}

TEST_F(StartAddOnTest, AStartFileRunsItsObjectAndGivesItsAnswer) {
  writeFile(homePath("System/CoreSys.kdt"),
            "[VIEW]\r\nTYPE=Start\r\nSTARTURL=Kunde.StartAddOn\r\nTITLE=Kunde\r\nPRIORITY=1\r\n");
  QStringList created;
  setStartObjectRunner([&](const QString& progId) {
    created.append(progId);
    return 17;
  });
  EXPECT_EQ(TCustomViewsCollection().RunStartAddOn(), 17);
  EXPECT_EQ(created, QStringList{"Kunde.StartAddOn"});
}

TEST_F(StartAddOnTest, FilesAndObjectsThatFailGiveZeroAndALogLine) {
  struct Case {
    const char* name;
    QByteArray file;
    std::optional<StartObjectRunner> runner;  // none: no automation in the program
    const char* logged;
  };
  const QByteArray complete = "[VIEW]\r\nTYPE=START\r\nSTARTURL=Kunde.Start\r\nTITLE=Kunde\r\nPRIORITY=1\r\n";
  const StartObjectRunner answers15 = [](const QString&) { return 15; };
  const Case cases[] = {
      {"another type", "[VIEW]\r\nTYPE=FLOATBAR\r\nSTARTURL=x\r\nTITLE=t\r\nPRIORITY=1\r\n", answers15,
       "TYPE ist nicht START"},
      {"no priority", "[VIEW]\r\nTYPE=START\r\nSTARTURL=Kunde.Start\r\nTITLE=t\r\n", answers15, "PRIORITY fehlt"},
      {"no view section", "garbage \x01\x02\xff\r\n[", answers15, "PRIORITY fehlt"},
      {"no automation", complete, std::nullopt, "\"Kunde.Start\" kann nicht erstellt werden"},
      {"an object that fails", complete,
       StartObjectRunner([](const QString&) -> int { throw std::runtime_error("Klasse nicht registriert"); }),
       "TCustomViewsCollection.RunStartAddOn:ERROR=Klasse nicht registriert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(logFilePath("C:\\velmora.log"));
    writeFile(homePath("System/CoreSys.kdt"), c.file);
    setStartObjectRunner(c.runner ? *c.runner : StartObjectRunner());
    EXPECT_EQ(TCustomViewsCollection().RunStartAddOn(), 0);
    EXPECT_EQ(consoleMessages().filter(c.logged).size(), 1) << consoleMessages().join('\n').toStdString();
  }
}

}  // namespace
}  // namespace velmora::core
