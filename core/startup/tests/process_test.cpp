// The program as real processes: the guard against a second copy, counted
// from the process list, and the built program's start up to the login.
// The copies are a probe program under a file name of this test run, so
// that other programs on the machine (a Brevant someone works with, the
// probes of another test run) neither count nor are counted.
#include "platform/text/cp1252.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <memory>

namespace {

const QString kSecondCopy = QStringLiteral(
    "BOX: Die Software wird bereits auf diesem Computer ausgeführt. Die Software kann auf einem PC nicht mehrmals "
    "ausgeführt werden.");

QString scratch(const QString& name) {
  const QString path = QDir(velmora::testing::tempDir()).filePath(name);
  QDir().mkpath(path);
  return path;
}

// The probe under a name no other process has; it finds its libraries
// in the build's program folder.
QString probeProgram() {
  static const QString program = [] {
    const QString path = scratch("probe") + QStringLiteral("/BrevantProbe%1").arg(QCoreApplication::applicationPid());
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(QStringLiteral(VELMORA_INSTANCE_PROBE), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }();
  return program;
}

// The environment of one copy: its own log folder, the registry and the
// program folder shared by all copies.
QProcessEnvironment copyEnvironment(const QString& name) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LD_LIBRARY_PATH", velmora::testing::binDir());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("VELMORA_ROOT", scratch(name + "-logs"));
  env.insert("XDG_DATA_HOME", scratch(name + "-data"));
  return env;
}

// The shipped configuration file in the copies' program folder.
void installConfiguration() {
  const QString system = QDir(velmora::testing::homeDir()).filePath("System");
  QDir().mkpath(system);
  QFile::copy(velmora::testing::sourceDir() + "/runtime/System/configure.zxml", system + "/configure.zxml");
}

// One copy of the probe program (named Brevant); it starts when told.
class Copy {
 public:
  explicit Copy(const QString& name) {
    installConfiguration();
    process_.setProcessEnvironment(copyEnvironment(name));
    process_.start(probeProgram(), {"/nosoftstart", "/noservercheck"});
    EXPECT_TRUE(process_.waitForStarted(10000));
  }
  ~Copy() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) process_.kill();
  }

  void go() { process_.write("go\n"); }

  // The lines it wrote up to the end of its start.
  QStringList startOutput() {
    while (!output_.contains("TAG ") && process_.waitForReadyRead(20000)) output_ += process_.readAllStandardOutput();
    output_ += process_.readAllStandardOutput();
    return QString::fromUtf8(output_).split('\n', Qt::SkipEmptyParts);
  }

  bool running() const { return process_.state() == QProcess::Running; }

 private:
  QProcess process_;
  QByteArray output_;
};

TEST(SecondCopy, AStartWhileACopyRunsEndsOnlyTheNewOne) {
  Copy older("older");
  older.go();
  EXPECT_EQ(older.startOutput(), QStringList{"TAG 15"}) << "alone, it runs up to the login step";

  Copy newer("newer");
  newer.go();
  EXPECT_EQ(newer.startOutput(), (QStringList{kSecondCopy, "TAG 15"}));
  EXPECT_TRUE(older.running()) << "the second copy does nothing to the first";
}

TEST(SecondCopy, TwoCopiesStartingTogetherBothEnd) {
  Copy first("first");
  Copy second("second");
  first.go();
  second.go();
  EXPECT_EQ(first.startOutput(), (QStringList{kSecondCopy, "TAG 15"}));
  EXPECT_EQ(second.startOutput(), (QStringList{kSecondCopy, "TAG 15"}));
}

// The built program runs its start-up to the login step and waits there in
// the start dialog for the user. The second-instance check is switched off:
// a Brevant someone else runs on the machine must not end this one.
TEST(BuiltProgram, RunsTheStartUpToTheLoginStepAndWaitsInTheStartDialog) {
  QProcess program;
  QProcessEnvironment env = copyEnvironment("program");
  env.remove("VELMORA_HOME");  // the program folder is build/bin with its runtime files
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(VELMORA_PROGRAM), {"/nisncechkalg"});
  ASSERT_TRUE(program.waitForStarted(10000));

  const QString logFile = env.value("VELMORA_ROOT") + "/velmora.log";
  QStringList steps;
  QByteArray log;
  for (int i = 0; i < 300 && !steps.contains("init Systemdata"); ++i) {
    QThread::msleep(100);
    log = velmora::testing::readFile(logFile);
    steps.clear();
    for (const QString& line : velmora::text::fromCp1252(log).split('\n', Qt::SkipEmptyParts))
      if (!line.startsWith("DEBUG: ") && !line.startsWith("logged at "))
        steps.append(line.left(line.lastIndexOf(" (")));
  }
  EXPECT_FALSE(program.waitForFinished(1500)) << "the start dialog waits for the user";
  program.kill();
  program.waitForFinished(10000);

  EXPECT_EQ(steps, (QStringList{"init Icons", "init SubSystem", "init velmScript", "init Systemdata"}));
  EXPECT_TRUE(log.contains("DEBUG: Service DIA")) << "the services were set up";
  EXPECT_FALSE(QFile::exists(env.value("VELMORA_ROOT") + "/verudevur.log")) << "no start error";
}

}  // namespace
