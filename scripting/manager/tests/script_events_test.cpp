#include "database/datamodule/script_events.h"

#include "core/services/velm_services.h"
#include "platform/ui/testing/scripted_messages.h"
#include "scripting/manager/script_mode.h"
#include "scripting/manager/tests/manager_fixture.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

namespace velmora::scripting {
namespace {

using testing::ManagerFixture;

const char kSection[] = "begin\nWriteLn('lief');\nend.";

class ScriptEvents : public ManagerFixture {
 protected:
  // The package "Kontakt" with the section OnNew, its event list and the
  // given properties.
  void kontakt(const QString& properties = QString(), const QString& section = QString::fromUtf8(kSection)) {
    writeEventList(QStringLiteral("Kontakt"), {QStringLiteral("Kontakt_OnInit"), QStringLiteral("Kontakt_OnNew")});
    QString text = QStringLiteral("[PROPERTY]\r\n") + properties + QStringLiteral("[LIB]\r\n[Kontakt_OnNew]\r\n");
    const QStringList lines = section.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) text += QStringLiteral("%1=%2\r\n").arg(i).arg(lines[i]);
    writePackage(QStringLiteral("Kontakt"), text);
  }
  bool fire(const char* event = "OnNew") {
    return scripts.ExecuteEvent(QStringLiteral("Kontakt"), QString::fromUtf8(event));
  }
  static QString certified(int lines) {
    return QStringLiteral("certified=") + QString::number(lines * kCertificationFactor) + QStringLiteral("\r\n");
  }
};

struct ModeCase {
  const char* name;
  int mode;
  bool package;
  bool certifiedForThreeLines;
  bool result;
  bool ran;
  bool loaded;
};

class ScriptModeTable : public ScriptEvents, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ScriptModeTable, DecidesWhetherTheSectionRuns) {
  const ModeCase& c = GetParam();
  mode = c.mode;
  if (c.package) kontakt(c.certifiedForThreeLines ? certified(3) : certified(4));
  EXPECT_EQ(fire(), c.result);
  EXPECT_EQ(output.contains(QLatin1String("lief")), c.ran);
  EXPECT_EQ(!scripts.soprops.isEmpty(), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptModeTable,
                         ::testing::Values(ModeCase{"NegativeTouchesNothing", -1, true, true, true, false, false},
                                           ModeCase{"ZeroWithoutPackageStillTrue", 0, false, true, true, false, false},
                                           ModeCase{"CertifiedRuns", 1, true, true, true, true, true},
                                           ModeCase{"UncertifiedDoesNotRun", 1, true, false, true, false, true},
                                           ModeCase{"AllRunEvenUncertified", 2, true, false, true, true, true},
                                           ModeCase{"MissingPackageIsFalse", 2, false, true, false, false, false},
                                           ModeCase{"ThreeLoadsButRunsNothing", 3, true, true, true, false, true},
                                           ModeCase{"AboveThreeAsThree", 9, true, true, true, false, true}),
                         velmora::testing::caseName);

TEST_F(ScriptEvents, AnAddedLineStopsACertifiedSectionAndLibrariesCountAsLines) {
  mode = 1;
  writeLibrary(QStringLiteral("helfer"), QStringLiteral("procedure Helfer; begin WriteLn('helfer'); end;"));
  // Directive, one library line and three lines of the section.
  kontakt(certified(5), QStringLiteral("{$LIB helfer}\nbegin|Helfer;\nWriteLn('lief');\nend."));
  ASSERT_TRUE(fire());
  EXPECT_TRUE(output.contains(QLatin1String("helfer")) && output.contains(QLatin1String("lief")));
  output.clear();
  kontakt(certified(5), QStringLiteral("{$LIB helfer}\nbegin|Helfer;\nWriteLn('lief');\nWriteLn('neu');\nend."));
  EXPECT_TRUE(fire());
  EXPECT_TRUE(output.isEmpty());
}

TEST_F(ScriptEvents, AMissingSectionOrEventListRunsNothingAndIsTrue) {
  kontakt();
  EXPECT_TRUE(fire("OnDelete"));
  QFile::remove(scripts.SystemFolder + QStringLiteral("Kontakt.vmf.evt"));
  EXPECT_TRUE(fire());
  EXPECT_TRUE(output.isEmpty());
}

TEST_F(ScriptEvents, CompileAndRunTimeErrorsAndAMissingDatabaseCopyAreNoSuccess) {
  kontakt(QString(), QStringLiteral("begin|WriteLn(;|end."));
  EXPECT_FALSE(fire());
  kontakt(QString(), QStringLiteral("begin|raise|Exception.Create('kaputt');|end."));
  EXPECT_FALSE(fire());
  kontakt();
  scripts.ReadFromDatabase = true;
  EXPECT_FALSE(fire());
  EXPECT_TRUE(output.isEmpty());
  EXPECT_TRUE(programLog().contains(QStringLiteral("Dokumentenspeicher")));
}

// The parameters of a package hold for its own run only; a package without
// them runs with the program's setting ("Debug Modus").
TEST_F(ScriptEvents, TheParametersOfOnePackageNeverReachTheNext) {
  kontakt(QStringLiteral("parameters=language=basic\r\n"), QStringLiteral("Print|\"basic\""));
  ASSERT_TRUE(fire());
  EXPECT_TRUE(output.contains(QLatin1String("basic")));
  output.clear();

  writeEventList(QStringLiteral("Termin"), {QStringLiteral("Termin_OnInit")});
  writePackage(QStringLiteral("Termin"),
               QStringLiteral("[PROPERTY]\r\n[Termin_OnInit]\r\n0=begin|WriteLn('pascal');|end.\r\n"));
  engine.Debug = QStringLiteral("debug");
  ASSERT_TRUE(scripts.ExecuteEvent(QStringLiteral("Termin"), QStringLiteral("OnInit")));
  EXPECT_TRUE(output.contains(QLatin1String("pascal")));
  EXPECT_EQ(engine.ParameterText, QStringLiteral("debug"));
  EXPECT_TRUE(engine.DebugFlag);
}

// Every address move fires the event: the package is read and the section
// compiled once while the file stays unchanged.
TEST_F(ScriptEvents, RepeatedEventsReuseThePackageUntilItsFileChanges) {
  kontakt(QString(), QStringLiteral("begin|WriteLn('eins');|end."));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(fire());
  EXPECT_EQ(output.count(QLatin1String("eins")), 5);
  EXPECT_EQ(engine.programCache().compilations(), 1);

  const QString path = scripts.ScriptFolder + QStringLiteral("Kontakt.vmf");
  const QDateTime before = QFileInfo(path).lastModified();
  kontakt(QString(), QStringLiteral("begin|WriteLn('zwei');|end."));  // same size
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime));
  file.close();
  ASSERT_TRUE(fire());
  EXPECT_TRUE(output.contains(QLatin1String("zwei")));
  EXPECT_EQ(engine.programCache().compilations(), 2);
}

TEST_F(ScriptEvents, AFormScripterRunsTheSectionWithItsObjects) {
  script::Scripter form;
  QString formOutput;
  form.setOutputHandler([&](const QString& text) { formOutput += text; });
  QObject contact;
  contact.setObjectName(QStringLiteral("Kontakt 4711"));
  form.addObject(QStringLiteral("ContactData"), &contact);
  scripts.ScriptComp = &form;
  kontakt(QString(), QStringLiteral("begin|WriteLn(ContactData.objectName);|end."));
  ASSERT_TRUE(fire());
  EXPECT_TRUE(formOutput.contains(QLatin1String("Kontakt 4711")));
}

TEST_F(ScriptEvents, SystemScriptsRunWhateverTheModeAndAMissingFileIsFalse) {
  mode = 0;
  write(scripts.SystemFolder + QStringLiteral("werkzeug.vml"),
        QStringLiteral("procedure Aufraeumen;\r\nbegin\r\n  WriteLn('routine');\r\nend;\r\n\r\nbegin\r\n  "
                       "WriteLn('haupt ' + SessionName);\r\nend."));
  EXPECT_TRUE(scripts.ExecuteSystemScript(QStringLiteral("werkzeug.vml"), 1));
  EXPECT_TRUE(output.contains(QLatin1String("haupt")));
  output.clear();
  EXPECT_TRUE(scripts.ExecuteSystemScriptRoutine(QStringLiteral("werkzeug.vml"), QStringLiteral("Aufraeumen")));
  EXPECT_EQ(output.trimmed(), QStringLiteral("routine"));
  EXPECT_FALSE(scripts.ExecuteSystemScript(QStringLiteral("fehlt.vmf"), 2));
  EXPECT_FALSE(scripts.ExecuteSystemScriptRoutine(QStringLiteral("werkzeug.vml"), QStringLiteral("Fehlt")));
}

// The data module's events reach the packages through the registered
// service: "DATABASE" in the engine's scripter, "Desktop" only while the
// main window prepares its scripter.
TEST(DataModuleScriptEvents, ReachThePackagesThroughTheScriptService) {
  // The services start as in the program, with the shipped configuration.
  ui::testing::ScriptedMessages noBoxes;
  const QString system = velmora::testing::homeDir() + QStringLiteral("/System");
  QDir().mkpath(system);
  QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/configure.zxml"),
              system + QStringLiteral("/configure.zxml"));
  core::registerServiceFactory(QStringLiteral("SCRIPTER"), [] { return std::make_unique<TvelmScripts>(); });
  core::CreateStandardServices();
  core::registerServiceFactory(QStringLiteral("SCRIPTER"), {});
  auto* scripts = dynamic_cast<TvelmScripts*>(core::GetScriptsService());
  ASSERT_NE(scripts, nullptr);
  QTemporaryDir folder(velmora::testing::tempDir() + QStringLiteral("/events-XXXXXX"));
  scripts->ScriptFolder = folder.path() + QStringLiteral("/");
  scripts->SystemFolder = folder.path() + QStringLiteral("/");
  scripts->setScriptModeQuery([] { return 2; });
  Tvmcompiler engine;
  QString output;
  engine.PascalScript()->setOutputHandler([&](const QString& text) { output += text; });
  testing::ManagerFixture::write(folder.filePath(QStringLiteral("DATABASE.vmf.evt")),
                                 QStringLiteral("DATABASE_OnAdressBrowse"));
  testing::ManagerFixture::write(folder.filePath(QStringLiteral("DATABASE.vmf")),
                                 QStringLiteral("[DATABASE_OnAdressBrowse]\r\n0=begin|WriteLn('db');|end.\r\n"));
  testing::ManagerFixture::write(folder.filePath(QStringLiteral("Desktop.vmf.evt")),
                                 QStringLiteral("Desktop_OnAdressBrowse"));
  testing::ManagerFixture::write(folder.filePath(QStringLiteral("Desktop.vmf")),
                                 QStringLiteral("[Desktop_OnAdressBrowse]\r\n0=begin|WriteLn('desk');|end.\r\n"));

  database::ServiceScriptEvents events;
  script::Scripter foreign;
  scripts->ScriptComp = &foreign;
  events.fire(QStringLiteral("DATABASE"), QStringLiteral("OnAdressBrowse"));
  events.fire(QStringLiteral("Desktop"), QStringLiteral("OnAdressBrowse"));
  EXPECT_EQ(output.trimmed(), QStringLiteral("db"));
  EXPECT_EQ(scripts->ScriptComp, engine.PascalScript());

  int prepared = 0;
  scripts->PrepareDesktopScripter = [&] {
    ++prepared;
    return true;
  };
  events.fire(QStringLiteral("Desktop"), QStringLiteral("OnAdressBrowse"));
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(output.contains(QLatin1String("desk")));
  core::FreeStandardServices();
}

}  // namespace
}  // namespace velmora::scripting
