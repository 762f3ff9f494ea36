#include "core/startup/server_check.h"

#include "core/startup/database_server_step.h"
#include "core/startup/tests/startup_fixture.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>

namespace velmora::core {
namespace {

using namespace testing;

TEST(DatabaseServerCheck, FindsTheEmbeddedEnginePluginInItsFolders) {
  const QString base = QDir(velmora::testing::tempDir()).filePath("lib");
  writeFile(base + "/x86_64-linux-gnu/firebird/3.0/plugins/libEngine12.so", "");
  QDir().mkpath(base + "/other/firebird/3.0/plugins");
  struct Case {
    const char* name;
    QStringList folders;
    bool installed;
  };
  const Case cases[] = {
      {"the folder itself", {base + "/x86_64-linux-gnu/firebird/3.0/plugins"}, true},
      {"a pattern over architectures", {base + "/*/firebird/3.0/plugins"}, true},
      {"a folder without the plugin", {base + "/other/firebird/3.0/plugins"}, false},
      {"a folder that does not exist", {base + "/none/plugins", base + "/*/nothing"}, false},
      {"no folders", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(embeddedEngineInstalled(c.folders), c.installed) << c.name;
}

TEST(DatabaseServerCheck, AServerAnsweringOnThePortCounts) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  DatabaseServerProbe probe = probeWithEngine(false);
  probe.port = server.serverPort();
  EXPECT_TRUE(databaseServerAvailable(probe));
  server.close();
  EXPECT_FALSE(databaseServerAvailable(probe)) << "nothing listens any more";
}

TEST(DatabaseServerCheck, TheSwitchCountsAsARunningServer) {
  setDatabaseServerProbe(probeWithEngine(false));
  setCommandLineForTesting({});
  EXPECT_FALSE(DatabaseServerRunning());
  setCommandLineForTesting({"/NoServerCheck"});
  EXPECT_TRUE(DatabaseServerRunning());
  setCommandLineForTesting({});
  setDatabaseServerProbe(defaultDatabaseServerProbe());
}

}  // namespace
}  // namespace velmora::core
