#include "db_fixture.h"
#include "testsupport/test_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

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

// One writer program (share_writer_main.cpp) with a temporary folder of its
// own, started without the test's lock folder setting, as a program started
// by another user or from another shell would be.
class Writer {
 public:
  Writer(const QString& database, const QString& tag, const QString& tmpDir) {
    QDir().mkpath(tmpDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.insert(QStringLiteral("TMPDIR"), tmpDir);
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(VELMORA_SHARE_WRITER), {database, tag});
  }
  ~Writer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000)) process_.kill();
  }

  // The next line it prints; empty when it ended or said nothing for 30 s.
  QByteArray line() {
    while (!process_.canReadLine() && process_.waitForReadyRead(30000)) {
    }
    return process_.readLine().trimmed();
  }
  QByteArray write(int n) {
    process_.write(QByteArray::number(n) + '\n');
    return line();
  }
  int finish() {
    process_.write("\n");
    process_.waitForFinished(30000);
    return process_.exitCode();
  }
  QString errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

 private:
  QProcess process_;
};

// Firebird's validation of the whole file; its report, empty for a sound file.
QString validationReport(const QString& database) {
  QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
  if (gfix.isEmpty()) gfix = QStandardPaths::findExecutable(QStringLiteral("gfix-fb"));
  if (gfix.isEmpty()) return QStringLiteral("gfix (firebird3.0-utils) is not installed");
  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(gfix, {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                   database});
  if (!run.waitForFinished(60000)) return QStringLiteral("gfix did not finish");
  const QString report = QString::fromLocal8Bit(run.readAll()).trimmed();
  if (run.exitCode() != 0 && report.isEmpty()) return QStringLiteral("gfix ended with %1").arg(run.exitCode());
  return report;
}

// Two programs whose temporary folders differ open one tenant file and
// write to it in turn. Each committed row must be there afterwards and the
// file undamaged: the engines in both processes coordinate through one lock
// folder, which therefore must not depend on the temporary folder.
TEST_F(TwoProcessTest, ProgramsWithOwnTemporaryFoldersWriteOneTenantFileInTurn) {
  exec({"create table shared (tag varchar(20), n integer)"});
  connection.disconnect();
  const QDir tmp(velmora::testing::tempDir());
  Writer first(database.path(), QStringLiteral("first"), tmp.filePath(QStringLiteral("tmp-first")));
  Writer second(database.path(), QStringLiteral("second"), tmp.filePath(QStringLiteral("tmp-second")));
  ASSERT_EQ(first.line(), QByteArray("ready")) << first.errors().toStdString();
  ASSERT_EQ(second.line(), QByteArray("ready")) << second.errors().toStdString();

  constexpr int kRowsEach = 100;
  for (int n = 0; n < kRowsEach; ++n) {
    ASSERT_EQ(first.write(n), "ok " + QByteArray::number(n)) << first.errors().toStdString();
    ASSERT_EQ(second.write(n), "ok " + QByteArray::number(n)) << second.errors().toStdString();
  }
  EXPECT_EQ(first.finish(), 0) << first.errors().toStdString();
  EXPECT_EQ(second.finish(), 0) << second.errors().toStdString();

  connection = database.connect();
  {
    Transaction t(connection);
    EXPECT_EQ(scalar(t, QStringLiteral("select count(*) from shared where tag = 'first'")).toInt(), kRowsEach);
    EXPECT_EQ(scalar(t, QStringLiteral("select count(*) from shared where tag = 'second'")).toInt(), kRowsEach);
    EXPECT_EQ(scalar(t, QStringLiteral("select count(distinct n) from shared")).toInt(), kRowsEach);
  }
  connection.disconnect();
  EXPECT_EQ(validationReport(database.path()), QString());
}

}  // namespace
}  // namespace velmora::db
