// The salutation codes, the small text helpers and the week number, and the
// script functions over them run from Pascal and Basic.

#include "scripting/helpers/vm_strings.h"

#include "platform/script/stdlib/standard_libraries.h"
#include "platform/script/tests/script_test_support.h"
#include "scripting/helpers/vm_libraries.h"

#include <gtest/gtest.h>

namespace velmora::scripting {
namespace {

struct SalutationCase {
  const char* text;
  int anrede;
  int gender;
};

TEST(VmStrings, SalutationsAreDecidedByWholeWordsInTheirOrder) {
  const SalutationCase cases[] = {
      {"Frau Dr. Müller", 2, 1},
      {"Herrn", 1, 0},
      {"Herr", 1, 0},
      {"Sehr geehrte Herren", -1, 0},  // "Herren" is no whole word of the lists
      {"Mme et M. Dupont", 2, 1},      // the female words are tested first
      {"fr. Meier", 2, 1},             // case is ignored
      {"Firma", 0, 0},
      {"Geschäftlich", 0, 0},
      {"Mademoiselle", -1, 1},  // only GenderCode knows it
      {"Herrmann", -1, 0},
      {"", -1, 0},
  };
  for (const SalutationCase& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(GetVelmoraAnrede(text), c.anrede) << c.text;
    EXPECT_EQ(GenderCode(text), c.gender) << c.text;
  }
}

TEST(VmStrings, TextHelpers) {
  EXPECT_TRUE(Empty(QStringLiteral("   ")));
  EXPECT_TRUE(Empty(QString()));
  EXPECT_FALSE(Empty(QStringLiteral(" a ")));
  EXPECT_EQ(GetNormDate(QStringLiteral("24.12.2026 18:30:00")), QStringLiteral("24.12.2026 "));
  EXPECT_EQ(GetNormDate(QStringLiteral("24.12.2026")), QString());
  EXPECT_EQ(getid(QStringLiteral("E123")), 123);
  EXPECT_EQ(getid(QStringLiteral("E")), -1);
  EXPECT_EQ(getid(QStringLiteral("E12x")), -1);
  EXPECT_EQ(getid(QStringLiteral("E 12")), -1);
}

TEST(VmStrings, WeekOfYearCountsACommonYear) {
  EXPECT_EQ(WeekOfYear(QDate(2026, 1, 3)), 0);
  EXPECT_EQ(WeekOfYear(QDate(2026, 1, 4)), 1);
  EXPECT_EQ(WeekOfYear(QDate(2026, 1, 10)), 1);
  EXPECT_EQ(WeekOfYear(QDate(2026, 12, 31)), 52);
  EXPECT_EQ(WeekOfYear(QDate(2024, 3, 1)), 9);  // day 60 in a leap year too
  EXPECT_EQ(WeekOfYear(QDate(2025, 3, 1)), 9);
}

script::testing::RunResult run(const QString& source, script::Scripter::Language language,
                               ExitAppHandler exitApp = {}) {
  script::Scripter s(language);
  for (auto& lib : script::stdlib::standardLibraries(language == script::Scripter::Language::Basic)) s.addLibrary(lib);
  s.addLibrary(vmStringsLibrary());
  s.addLibrary(vmFunctionsLibrary(std::move(exitApp)));
  return script::testing::runScript(s, source);
}

TEST(VmLibraries, ListsAndArraysRoundTripWithTheEmptyLastElement) {
  const auto pascal =
      run(QStringLiteral(
              "var L, M: TStringList; V: Variant;\n"
              "begin\n"
              "  L := TStringList.Create; L.Add('a'); L.Add('b');\n"
              "  V := ConvToVar(L);\n"
              "  M := TStringList.Create; ConvStr(M, V);\n"
              "  WriteLn(IntToStr(VarArrayHighBound(V, 1)) + ':' + IntToStr(M.Count) + ':' + M[0] + M[1] + '[' + M[2] "
              "+ ']');\n"
              "  WriteLn(GetConvStr(VarArrayOf([1, 'x'])).CommaText);\n"
              "  WriteLn(IntToStr(getid('K42')) + ' ' + IntToStr(getid('K')));\n"
              "  if Empty('  ') then WriteLn(IntToStr(GetVelmoraAnrede('Herr Dr.')) + GetNormDate('1.2.2026 10:00'));\n"
              "end."),
          script::Scripter::Language::Pascal);
  ASSERT_FALSE(pascal.compileError) << pascal.compileError->message.toStdString();
  ASSERT_FALSE(pascal.runtimeError) << pascal.runtimeError->message().toStdString();
  EXPECT_EQ(pascal.output, QStringLiteral("2:3:ab[]\n1,x\n42 -1\n11.2.2026 \n"));

  const auto basic =
      run(QStringLiteral("Dim L\nSet L = GetConvStr(Array(\"x\", 2))\nPrint L.Count & \" \" & getid(\"A7\")\n"),
          script::Scripter::Language::Basic);
  ASSERT_FALSE(basic.runtimeError) << basic.runtimeError->message().toStdString();
  EXPECT_EQ(basic.output, QStringLiteral("2 7\n"));
}

TEST(VmLibraries, ExitAppHandsOverAndEndsTheRun) {
  int exits = 0;
  const auto r = run(QStringLiteral("begin WriteLn('vor'); ExitApp; WriteLn('nach'); end."),
                     script::Scripter::Language::Pascal, [&exits] { ++exits; });
  ASSERT_FALSE(r.runtimeError);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(r.output, QStringLiteral("vor\n"));
}

TEST(VmLibraries, ConvStrOfANonArrayIsAScriptError) {
  const auto r = run(QStringLiteral("var L: TStringList; begin L := TStringList.Create; ConvStr(L, 5); end."),
                     script::Scripter::Language::Pascal);
  ASSERT_TRUE(r.runtimeError);
  EXPECT_EQ(r.runtimeError->className(), QStringLiteral("EVariantError"));
}

}  // namespace
}  // namespace velmora::scripting
