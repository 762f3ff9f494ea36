// The desktop's own libraries as scripts call them: the date routines with
// their var parameters and constants, the contact records that only a
// script naming "IntegrationTypes" gets, and the error manager and database
// list of the desktop set.

#include "scripting/libraries/desktop_libraries.h"

#include "platform/script/stdlib/standard_libraries.h"
#include "platform/script/tests/script_test_support.h"
#include "scripting/common/script_error_manager.h"

#include <gtest/gtest.h>

#include <QDate>

namespace velmora::scripting {
namespace {

using script::Scripter;

script::testing::RunResult run(const QString& source, Scripter::Language language = Scripter::Language::Pascal,
                               QObject* errorManager = nullptr) {
  registerDesktopLibraries();
  Scripter s(language);
  for (auto& lib : script::stdlib::standardLibraries(language == Scripter::Language::Basic)) s.addLibrary(lib);
  for (auto& lib : desktopLibraries()) s.addLibrary(lib);
  if (errorManager != nullptr) s.addObject(QStringLiteral("ErrMng"), errorManager);
  return script::testing::runScript(s, source);
}

TEST(DateConvLibrary, RoutinesTakeAndGiveScriptDates) {
  const auto r = run(QStringLiteral(
      "var F, L: TDateTime; H, M: Integer;\n"
      "begin\n"
      "  GetDatesBetween(cmFeb, 2024, F, L);\n"
      "  WriteLn(DateToStr(F) + ' ' + DateToStr(L) + ' ' + IntToStr(mFeb));\n"
      "  WriteLn(DateToStr(MoveDatebyMonth(EncodeDate(2026, 11, 15), 3)) + ' ' + "
      "IntToStr(GetWeekOfDay(EncodeDate(2026, 1, 4))));\n"
      "  WriteLn(TimeToStr(MoveTimeByMin(EncodeTime(23, 50, 30, 0), 20, True)));\n"
      "  H := 22; M := 130;\n"
      "  CheckTime(H, M);\n"
      "  WriteLn(IntToStr(H) + ':' + IntToStr(M) + ' ' + BoolToStr(IsDate('24.12.26'), True) + "
      "BoolToStr(IsDate('24-12-26'), True));\n"
      "  GetMonthDays(14); WriteLn(IntToStr(GlobalYear));\n"
      "  try MoveDateByYear(EncodeDate(2024, 2, 29), 1); except on E: EConvertError do WriteLn('EConvertError'); end;\n"
      "end."));
  ASSERT_FALSE(r.compileError) << r.compileError->message.toStdString();
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output,
            QStringLiteral("01.02.2024 29.02.2024 28\n15.02.2027 1\n00:10:00\n0:10 TrueFalse\n1\nEConvertError\n"));
}

TEST(IntegrationTypesLibrary, OnlyAScriptThatNamesItGetsTheContactRecords) {
  const auto with =
      run(QStringLiteral("uses IntegrationTypes;\n"
                         "var C: TeContact;\n"
                         "begin\n"
                         "  C := TeContact.Create;\n"
                         "  WriteLn(IntToStr(C.UserID) + ' ' + IntToStr(C.Priority) + ' ' + "
                         "BoolToStr(Trunc(C.DateCreated) = Date, True));\n"
                         "  C.Telefon := '1'; C.Telefon2 := '2'; C.Clear;\n"
                         "  WriteLn('[' + C.Telefon + '] ' + C.Telefon2);\n"
                         "end."));
  ASSERT_FALSE(with.compileError) << with.compileError->message.toStdString();
  ASSERT_FALSE(with.runtimeError) << with.runtimeError->message().toStdString();
  EXPECT_EQ(with.output, QStringLiteral("-1 1 True\n[] 2\n"));

  const auto without = run(QStringLiteral("var C: TObject; begin C := TeContact.Create; end."));
  EXPECT_TRUE(without.compileError || without.runtimeError);
}

// Scripts use an error manager the program hands them but cannot make one;
// database lists they may make.
TEST(ScriptBaseLibrary, ErrorManagersAreHandedOverAndDatabaseListsMade) {
  TvmScriptErrorManager manager;
  const auto r =
      run(QStringLiteral("var L: TvmScriptDatabaseList; A: Variant;\n"
                         "begin\n"
                         "  ErrMng.warn('Dublette');\n"
                         "  ErrMng.kvr('kaputt', 'Import');\n"
                         "  A := ErrMng.SummaryProtocol;\n"
                         "  WriteLn(BoolToStr(ErrMng.Warinings, True) + ' ' + IntToStr(VarArrayHighBound(A, 1)));\n"
                         "  L := TvmScriptDatabaseList.Create(nil);\n"
                         "  WriteLn(IntToStr(ctLocal) + IntToStr(ctServer) + IntToStr(ctOffline));\n"
                         "  try L.GetTestDatabaseName(3); except WriteLn('kein Mandant'); end;\n"
                         "  try TvmScriptErrorManager.Create(nil); WriteLn('erstellt');\n"
                         "  except WriteLn('nicht erstellbar'); end;\n"
                         "end."),
          Scripter::Language::Pascal, &manager);
  ASSERT_FALSE(r.compileError) << r.compileError->message.toStdString();
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("True %1\n012\nkein Mandant\nnicht erstellbar\n").arg(manager.summary().size()));
  EXPECT_EQ(manager.errors(), QStringList{QStringLiteral("script error : kaputt [in Import]")});
}

}  // namespace
}  // namespace velmora::scripting
