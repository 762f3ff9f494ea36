// SysUtils and Basic's runtime names as scripts use them.
#include "platform/script/stdlib/tests/stdlib_test_support.h"
#include "platform/text/cp1252.h"
#include "platform/ui/testing/scripted_inputs.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velmora::script {
namespace {

using testing::outputOf;
using testing::runWithStdlib;
using Lang = Scripter::Language;

TEST(SysUtils, StringsAndConversions) {
  EXPECT_EQ(
      outputOf("begin\n"
               "  WriteLn(IntToStr(42) + '|' + FloatToStr(1.25) + '|' + IntToHex(255, 4));\n"
               "  WriteLn(StrToInt(' 17') + 1, ' ', StrToIntDef('x', -1), ' ', StrToFloat('2,5') * 2, ' ', "
               "StrToInt('$10'));\n"
               "  WriteLn(UpperCase('äbc'), LowerCase('ÄBC'), '|', Trim('  a b  '), '|', TrimLeft(' x'), TrimRight('y "
               "'), '|');\n"
               "  WriteLn(QuotedStr('it''s'), ' ', StringReplace('a.b.c', '.', '-', [rfReplaceAll]), ' ',\n"
               "          StringReplace('A.b', 'a', 'x', [rfIgnoreCase]), ' ', StringReplace('a.b.c', '.', '', []));\n"
               "  WriteLn(CompareText('abc', 'ABD'), SameText('Ab', 'aB'), ' ', StringOfChar('*', 3), LeftStr('Hallo', "
               "2), RightStr('Hallo', 2));\n"
               "  WriteLn(Format('%s hat %d Adressen (%.1f%%)', ['Anna', 12, 12.34]), ' ', BoolToStr(True, True), "
               "BoolToStr(False));\n"
               "end."),
      QStringLiteral("42|1,25|00FF\n18 -1 5 16\nÄBCäbc|a b|xy|\n'it''s' a-b-c x.b ab.c\n-1True ***Halo\n"
                     "Anna hat 12 Adressen (12,3%) True0\n"));
}

TEST(SysUtils, ConversionFailuresAreEConvertErrors) {
  const char* cases[] = {"StrToInt('12a')",         "StrToFloat('1.5')",       "StrToDate('31.02.2024')",
                         "EncodeDate(2024, 13, 1)", "StrToBool('vielleicht')", "EncodeTime(25, 0, 0, 0)"};
  for (const char* call : cases) {
    const auto r = runWithStdlib(QStringLiteral("var v: Variant;\nbegin\n  v := %1;\nend.").arg(QLatin1String(call)));
    ASSERT_FALSE(r.compileError) << call;
    ASSERT_TRUE(r.runtimeError) << call;
    EXPECT_EQ(r.runtimeError->className(), QStringLiteral("EConvertError")) << call;
    EXPECT_EQ(r.runtimeError->row(), 3) << call;
  }
  EXPECT_EQ(outputOf("begin try StrToInt('x') except on E: EConvertError do WriteLn(E.Message) end; end."),
            QStringLiteral("'x' ist kein gültiger Integerwert\n"));
}

TEST(SysUtils, DatesAndTimes) {
  EXPECT_EQ(
      outputOf(
          "var d: TDateTime; y, m, t: Integer;\n"
          "begin\n"
          "  d := EncodeDate(2024, 1, 31) + EncodeTime(8, 30, 0, 0);\n"
          "  WriteLn(DateToStr(d), ' ', TimeToStr(d), ' ', DateTimeToStr(d), ' ', DayOfWeek(d));\n"
          "  DecodeDate(IncMonth(d), y, m, t); WriteLn(y, '-', m, '-', t);\n"
          "  WriteLn(FormatDateTime('dddd, d. mmmm yyyy hh:nn', d), ' ', DaysBetween(d, EncodeDate(2024, 3, 1)));\n"
          "  WriteLn(DateToStr(StrToDate('1.2.24')), ' ', DateTimeToStr(StrToDateTime('01.02.2024 13:05')),\n"
          "          ' ', YearOf(d), MonthOf(d), DayOf(d), ' ', IsLeapYear(2024), DateToStr(IncDay(d, -31)));\n"
          "  WriteLn(Date <= Now, ' ', Now - Date < 1, ' ', Time < 1);\n"
          "end."),
      QStringLiteral("31.01.2024 08:30:00 31.01.2024 08:30:00 4\n2024-2-29\n"
                     "Mittwoch, 31. Januar 2024 08:30 30\n01.02.2024 01.02.2024 13:05:00 2024131 True31.12.2023\n"
                     "True True True\n"));
}

TEST(SysUtils, TextFilesAreWrittenInTheWindowsCodePage) {
  const QString path = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("script-out.txt"));
  const QString source =
      QStringLiteral(
          "var f: TextFile; line: string; n: Integer;\n"
          "begin\n"
          "  AssignFile(f, '%1'); Rewrite(f); WriteLn(f, 'Größe: ', 3); Write(f, 'Ende'); CloseFile(f);\n"
          "  AssignFile(f, '%1'); Append(f); WriteLn(f); CloseFile(f);\n"
          "  Reset(f); n := 0;\n"
          "  while not Eof(f) do begin ReadLn(f, line); n := n + 1; WriteLn(n, ':', line); end;\n"
          "  CloseFile(f);\n"
          "  WriteLn(FileExists('%1'), ExtractFileName('C:\\Daten\\a.txt'), ' ', ExtractFileExt('x/y.tar.gz'), ' ',\n"
          "          ChangeFileExt('brief.doc', '.pdf'), ' ', ExtractFilePath('/tmp/a.txt'), ' ',\n"
          "          IncludeTrailingPathDelimiter('/tmp'), DeleteFile('%1'), FileExists('%1'));\n"
          "end.")
          .arg(path);
  const QString out = outputOf(source);
  EXPECT_EQ(out, QStringLiteral("1:Größe: 3\n2:Ende\nTruea.txt .gz brief.pdf /tmp/ /tmp/TrueFalse\n"));

  const auto r = runWithStdlib(QStringLiteral("var f: TextFile;\nbegin\n  AssignFile(f, '%1');\n  Reset(f);\nend.")
                                   .arg(QDir(velmora::testing::tempDir()).filePath(QStringLiteral("none.txt"))));
  ASSERT_TRUE(r.runtimeError);
  EXPECT_EQ(r.runtimeError->className(), QStringLiteral("EInOutError"));
  EXPECT_EQ(r.runtimeError->row(), 4);
}

TEST(SysUtils, TextFileBytes) {
  const QString path = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("bytes.txt"));
  outputOf(QStringLiteral(
               "var f: TextFile; begin AssignFile(f, '%1'); Rewrite(f); WriteLn(f, 'Grüße €'); CloseFile(f); end.")
               .arg(path));
  EXPECT_EQ(velmora::testing::readFile(path), QByteArray("Gr\xFC\xDF"
                                                         "e \x80\r\n"));
}

TEST(SysUtils, MessageAndInputBoxesGoThroughTheServices) {
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrNo, QStringLiteral("Löschen?")).expect(ui::mrOk, QStringLiteral("Fertig"));
  ui::testing::ScriptedInputs inputs;
  inputs.answer(QStringLiteral("Anna")).cancel().answer(QStringLiteral("Otto"));
  const QString out = outputOf(
      "var name: string;\n"
      "begin\n"
      "  if MessageDlg('Löschen?', mtConfirmation, [mbYes, mbNo], 0) = mrNo then WriteLn('nein');\n"
      "  name := 'vorher';\n"
      "  WriteLn(InputBox('Titel', 'Name:', 'x'), ' ', InputQuery('T', 'P', name), ' ', name, ' ', InputQuery('T', "
      "'P', name), ' ', name);\n"
      "  ShowMessage('Fertig');\n"
      "end.");
  EXPECT_EQ(out, QStringLiteral("nein\nAnna False vorher True Otto\n"));
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Confirmation);
  EXPECT_EQ(messages.shown()[0].buttons, ui::Button::Yes | ui::Button::No);
  ASSERT_EQ(inputs.asked().size(), 3u);
  EXPECT_EQ(inputs.asked()[0].caption, QStringLiteral("Titel"));
  EXPECT_EQ(inputs.asked()[0].prompt, QStringLiteral("Name:"));
  EXPECT_EQ(inputs.asked()[2].value, QStringLiteral("vorher"));
}

TEST(BasicRuntime, DialogsTakeThePromptFirstAndDatesHaveBasicNames) {
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("Weiter?"));
  ui::testing::ScriptedInputs inputs;
  inputs.cancel();
  const QString out = outputOf(
      "Dim d, answer\n"
      "d = DateSerial(2024, 2, 29) + TimeSerial(23, 59, 0)\n"
      "Print Year(d) & \"-\" & Month(d) & \"-\" & Day(d) & \" \" & Hour(d) & \":\" & Minute(d) & \" \" & Weekday(d)\n"
      "If MsgBox(\"Weiter?\", vbYesNo + vbQuestion, \"Frage\") = vbYes Then Print \"ja\"\n"
      "answer = InputBox(\"Ihr Name\", \"Titel\", \"Vorgabe\")\n"
      "Print answer & \" \" & FormatDateTime(\"dd.mm.yyyy\", d) & \" \" & StrToInt(\"5\") * 2\n",
      Lang::Basic);
  EXPECT_EQ(out, QStringLiteral("2024-2-29 23:59 5\nja\nVorgabe 29.02.2024 10\n"));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Frage"));
  EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Confirmation);
  ASSERT_EQ(inputs.asked().size(), 1u);
  EXPECT_EQ(inputs.asked()[0].prompt, QStringLiteral("Ihr Name"));
  EXPECT_EQ(inputs.asked()[0].caption, QStringLiteral("Titel"));
}

TEST(SysUtils, UsesNamesTheRegisteredLibraries) {
  stdlib::registerStandardLibraries();
  const auto r = testing::runScript(
      "uses SysUtils, Classes, Dialogs;\n"
      "var l: TStringList;\n"
      "begin l := TStringList.Create; l.Add(IntToStr(7)); WriteLn(l.Text); l.Free; end.");
  ASSERT_FALSE(r.compileError) << r.compileError->message.toStdString();
  EXPECT_EQ(r.output, QStringLiteral("7\r\n\n"));
}

}  // namespace
}  // namespace velmora::script
