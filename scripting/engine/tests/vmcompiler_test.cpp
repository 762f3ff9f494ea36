#include "scripting/engine/vmcompiler.h"

#include "core/log/log_file.h"
#include "platform/script/script_error.h"
#include "platform/ui/message_types.h"
#include "scripting/engine/library_providers.h"
#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QWidget>

namespace velmora::scripting {
namespace {

QString programLog() {
  return QString::fromUtf8(velmora::testing::readFile(core::logFilePath(QStringLiteral("C:\\velmora.log"))));
}

class EngineModule : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.CurrentSource = &source;
    engine.PascalScript()->setOutputHandler([this](const QString& text) { output += text; });
  }
  void TearDown() override { clearLibraryProviders(); }

  bool run(int set, const QString& text) {
    source = text.split(QLatin1Char('\n'));
    return engine.Run(set);
  }

  Tvmcompiler engine;
  QStringList source;
  QString output;
};

struct SetCase {
  const char* name;
  int set;
  const char* source;
  bool runs;
};

class LibrarySets : public EngineModule, public ::testing::WithParamInterface<SetCase> {};

// Each set offers its own names and no others: a source that needs a name
// of another set does not compile.
TEST_P(LibrarySets, OfferOnlyTheirOwnNames) {
  addLibraryProvider(2, QStringLiteral("customize"), [](script::Scripter& s) {
    s.addConstant(QStringLiteral("CustomizeMarker"), script::Value(QStringLiteral("c")));
  });
  const SetCase& c = GetParam();
  EXPECT_EQ(run(c.set, QString::fromUtf8(c.source)), c.runs);
}

const char kUpdateNames[] = "begin if False then ShowAssistUpdateDoing_Free; WriteLn('u'); end.";
const char kDesktopNames[] = "begin WriteLn(IntToStr(1) + SessionName + Self.ClassName); end.";
const char kCustomizeNames[] = "begin WriteLn(CustomizeMarker); end.";

INSTANTIATE_TEST_SUITE_P(Table, LibrarySets,
                         ::testing::Values(SetCase{"UpdateInSet0", 0, kUpdateNames, true},
                                           SetCase{"UpdateNotInSet1", 1, kUpdateNames, false},
                                           SetCase{"DesktopInSet1", 1, kDesktopNames, true},
                                           SetCase{"DesktopNotInSet0", 0, kDesktopNames, false},
                                           SetCase{"DesktopNotInSet2", 2, kDesktopNames, false},
                                           SetCase{"ProviderInItsSet", 2, kCustomizeNames, true},
                                           SetCase{"ProviderNotInSet1", 1, kCustomizeNames, false},
                                           SetCase{"UnknownSetRunsNothing", 3, "begin WriteLn('x'); end.", false}),
                         velmora::testing::caseName);

TEST_F(EngineModule, ADesktopRunAfterAnUpdateRunNoLongerSeesTheUpdateLibraries) {
  ASSERT_TRUE(run(0, QString::fromUtf8(kUpdateNames)));
  EXPECT_FALSE(run(1, QString::fromUtf8(kUpdateNames)));
}

TEST_F(EngineModule, ALanguageSettingOfBasicRunsTheSourceWithTheBasicScripter) {
  QString basicOutput;
  engine.BasicScripter()->setOutputHandler([&](const QString& text) { basicOutput += text; });
  engine.ParameterText = QStringLiteral("language=basic");
  EXPECT_TRUE(run(1, QStringLiteral("Dim a\na = 2 & \"b\"\nPrint a")));
  EXPECT_EQ(basicOutput.trimmed(), QStringLiteral("2b"));
  EXPECT_EQ(engine.CurrentScripter, engine.BasicScripter());
}

TEST_F(EngineModule, RunTimeErrorsLeaveTheRunAndRoutinesRunWithoutTheMainBlock) {
  EXPECT_THROW(run(1, QStringLiteral("begin raise Exception.Create('kaputt'); end.")), script::ScriptError);
  source = QStringLiteral("procedure Hallo; begin WriteLn('routine'); end;\nbegin WriteLn('main'); end.")
               .split(QLatin1Char('\n'));
  EXPECT_TRUE(engine.RunRoutine(QStringLiteral("Hallo")));
  EXPECT_EQ(output.trimmed(), QStringLiteral("routine"));
}

TEST_F(EngineModule, TheSameSectionIsCompiledOnceAndAChangedOneAgain) {
  const QString section = QStringLiteral("begin WriteLn(SessionName + 'x'); end.");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(run(1, section));
  EXPECT_EQ(engine.programCache().compilations(), 1);
  EXPECT_EQ(output.count(QLatin1Char('x')), 3);
  ASSERT_TRUE(run(1, QStringLiteral("begin WriteLn('y'); end.")));
  EXPECT_EQ(engine.programCache().compilations(), 2);
}

struct ErrorCase {
  const char* name;
  const char* parameters;
  int answer;         // of the dialog
  bool dialog;        // shown
  bool editorOpened;  // after "Fehler anzeigen..."
};

class CompileErrors : public EngineModule, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CompileErrors, AreLoggedAndShownOnlyWhileDebugging) {
  const ErrorCase& c = GetParam();
  int dialogs = 0;
  int editorRow = 0;
  engine.compilerMessage = [&] {
    ++dialogs;
    return c.answer;
  };
  engine.openEditorAtError = [&](const QStringList& shownSource, const QString&, int row) {
    EXPECT_EQ(shownSource, source);
    editorRow = row;
  };
  engine.ParameterText = QString::fromUtf8(c.parameters);
  EXPECT_FALSE(run(1, QStringLiteral("begin\n  WriteLn(;\nend.")));
  EXPECT_TRUE(programLog().contains(QStringLiteral("with message: CUSTOMIZING ERROR:")));
  EXPECT_TRUE(programLog().contains(QRegularExpression(QStringLiteral("CUSTOMIZING ERROR:.+ 2,\\d+"))));
  EXPECT_EQ(dialogs, c.dialog ? 1 : 0);
  EXPECT_EQ(editorRow, c.editorOpened ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CompileErrors,
                         ::testing::Values(ErrorCase{"WithoutDebugOnlyTheLogLine", "", ui::mrIgnore, false, false},
                                           ErrorCase{"DebugAndIgnore", "debug", ui::mrIgnore, true, false},
                                           ErrorCase{"DebugAndShowError", "debug", ui::mrRetry, true, true}),
                         velmora::testing::caseName);

class ClosingWindow : public QWidget {
 public:
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closes;
    event->accept();
  }
};

TEST_F(EngineModule, ExitAppClosesTheWindowsThroughTheirNormalClosingPath) {
  ClosingWindow window;
  window.show();
  engine.ExitApp();
  EXPECT_EQ(window.closes, 0);  // not under the running script
  QCoreApplication::processEvents();
  EXPECT_EQ(window.closes, 1);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace velmora::scripting
