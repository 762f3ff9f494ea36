#include "db_fixture.h"

#include "testsupport/test_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace velmora::db {
namespace {

class TwoProcessTest : public DbTest {};

// Two helper programs and this test process hold one database file open at
// the same time and all write to it. With the engine's default mode (Super)
// the second process would fail with "Database already opened with engine
// instance, incompatible with current".
TEST_F(TwoProcessTest, TwoProgramsOpenOneTenantFileAtOnce) {
  exec({"create table shared (tag varchar(20))"});
  const QDir tmp(velmora::testing::tempDir());
  const QString go = tmp.filePath(QStringLiteral("go"));
  QProcess helpers[2];
  for (int i = 0; i < 2; ++i) {
    const QString tag = QStringLiteral("helper%1").arg(i);
    helpers[i].start(QStringLiteral(VELMORA_SHARE_HELPER),
                     {database.path(), tag, tmp.filePath(tag + QStringLiteral(".ready")), go});
  }
  // Both are connected and have written when their ready files exist.
  for (int i = 0; i < 2; ++i) {
    const QString ready = tmp.filePath(QStringLiteral("helper%1.ready").arg(i));
    for (int wait = 0; wait < 300 && !QFile::exists(ready) && helpers[i].state() != QProcess::NotRunning; ++wait)
      helpers[i].waitForFinished(100);
    ASSERT_TRUE(QFile::exists(ready)) << "helper " << i << ": " << helpers[i].readAllStandardError().toStdString();
  }
  exec({"insert into shared (tag) values ('test')"});
  QFile(go).open(QIODevice::WriteOnly);

  for (QProcess& helper : helpers) {
    ASSERT_TRUE(helper.waitForFinished(30000));
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
    EXPECT_EQ(helper.readAllStandardOutput().trimmed(), QByteArray("3"));
  }
  Transaction t(connection);
  EXPECT_EQ(scalar(t, QStringLiteral("select count(*) from shared")).toInt(), 3);
}

}  // namespace
}  // namespace velmora::db
