#include "db_fixture.h"
#include "platform/db/database_error.h"
#include "platform/db/embedded_engine.h"
#include "testsupport/test_environment.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <sys/stat.h>

namespace velmora::db {
namespace {

mode_t modeOf(const QString& path) {
  struct stat info {};
  if (lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

TEST(LockFolder, IsOneFixedPlaceWhateverTheTemporaryFolder) {
  const QByteArray before = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(velmora::testing::tempDir()));
  configureEmbeddedEngine(QDir(velmora::testing::binDir()).filePath(QStringLiteral("firebird")));
  EXPECT_EQ(lockFolder(), QStringLiteral("/tmp/velmora-firebird"));
  EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), lockFolder());
  EXPECT_EQ(modeOf(lockFolder()), 01777u);
  qputenv("TMPDIR", before);
}

struct FolderCase {
  const char* name;
  const char* path;  // below the test's temporary folder
  std::function<void(const QString& folder)> prepare;
  const char* problem;  // part of the reason; nullptr: usable, mode 1777
};

TEST(LockFolder, IsCreatedSharedOrRefusedWithItsReason) {
  const FolderCase cases[] = {
      {"missing: created", "locks", [](const QString&) {}, nullptr},
      {"own folder with narrow rights: widened", "narrow",
       [](const QString& folder) {
         QDir().mkpath(folder);
         chmod(QFile::encodeName(folder).constData(), 0755);
       },
       nullptr},
      {"a file", "file", [](const QString& folder) { QFile(folder).open(QIODevice::WriteOnly); }, "kein Ordner"},
      {"a symbolic link to a folder", "link",
       [](const QString& folder) {
         QDir().mkpath(folder + QStringLiteral("-target"));
         QFile::link(folder + QStringLiteral("-target"), folder);
       },
       "kein Ordner"},
      {"parent missing", "missing/locks", [](const QString&) {}, "kann nicht angelegt werden"},
  };
  for (const FolderCase& c : cases) {
    const QString folder = QDir(velmora::testing::tempDir()).filePath(QString::fromUtf8(c.path));
    c.prepare(folder);
    const QString problem = prepareLockFolder(folder);
    if (c.problem == nullptr) {
      EXPECT_EQ(problem, QString()) << c.name;
      EXPECT_EQ(modeOf(folder), 01777u) << c.name;
    } else {
      EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << c.name << ": " << problem.toStdString();
    }
  }
}

TEST(LockFolder, LocalFilesAreToldApartFromServerDatabases) {
  const struct {
    const char* connectString;
    bool local;
  } cases[] = {
      {"/srv/velmora/HAUPTSITZ.GDB", true},
      {"HAUPTSITZ.GDB", true},
      {"127.0.0.1:/srv/velmora/HAUPTSITZ.GDB", false},
      {"dbhost/3051:/srv/HAUPTSITZ.GDB", false},
      {"inet://dbhost/srv/HAUPTSITZ.GDB", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isLocalConnectString(QString::fromUtf8(c.connectString)), c.local) << c.connectString;
}

// Without its lock folder a program would open a tenant file uncoordinated
// with the other programs: it refuses, saying why, and creates nothing.
class UnusableLockFolder : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    blocker = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("no-folder"));
    QFile(blocker).open(QIODevice::WriteOnly);
    setLockFolderForTesting(blocker);
  }
  void TearDown() override { setLockFolderForTesting({}); }

  QString blocker;
};

TEST_F(UnusableLockFolder, RefusesToOpenOrCreateALocalTenant) {
  const QString refusal = QStringLiteral("Der lokale Mandant kann nicht geöffnet werden");
  Connection other(database.params());
  try {
    other.connect();
    ADD_FAILURE() << "connected without a lock folder";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.message().startsWith(refusal)) << e.what();
    EXPECT_TRUE(e.message().contains(blocker)) << e.what();
  }
  EXPECT_FALSE(other.connected());

  const QString created = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("new.fdb"));
  EXPECT_THROW(Connection::createDatabase(created, QStringLiteral("SYSDBA"), QString(), 8192), DatabaseError);
  EXPECT_FALSE(QFile::exists(created));

  setLockFolderForTesting({});
  other.connect();
  EXPECT_TRUE(other.connected());
}

}  // namespace
}  // namespace velmora::db
