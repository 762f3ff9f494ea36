// Programs in both languages with the output they must write, and the
// compile and run-time errors with their positions.
#include "platform/script/tests/script_test_support.h"

#include <gtest/gtest.h>

namespace velmora::script {
namespace {

using testing::runScript;
using Lang = Scripter::Language;

struct ProgramCase {
  const char* name;
  Lang language;
  const char* source;
  const char* output;
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class Programs : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(Programs, WriteTheExpectedOutput) {
  const ProgramCase& c = GetParam();
  const auto result = runScript(QString::fromUtf8(c.source), c.language);
  ASSERT_FALSE(result.compileError) << result.compileError->message.toStdString() << " at " << result.compileError->row
                                    << "," << result.compileError->col;
  ASSERT_FALSE(result.runtimeError) << result.runtimeError->what() << " at " << result.runtimeError->row() << ","
                                    << result.runtimeError->col();
  EXPECT_EQ(result.output.toStdString(), c.output);
}

const ProgramCase kPascal[] = {
    {"PascalArithmetic", Lang::Pascal,
     "begin\n"
     "  WriteLn(1 + 2 * 3, ' ', 7 div 2, ' ', 7 mod 3, ' ', 7 / 2, ' ', -5 + 2, ' ', (1 + 2) * 3);\n"
     "  WriteLn(10 / 4 * 2, ' ', 2 shl 3, ' ', $FF, ' ', 1.5e3, ' ', 9223372036854775807 + 1 > 0);\n"
     "end.",
     "7 3 1 3,5 -3 9\n5 16 255 1500 True\n"},
    {"PascalStrings", Lang::Pascal,
     "var s: string;\n"
     "begin\n"
     "  s := 'Hal' + 'lo' + #33;\n"
     "  WriteLn(s, ' ', Length(s), ' ', Copy(s, 2, 3), ' ', Pos('l', s), ' ', s[5]);\n"
     "  s[1] := 'B';\n"
     "  Delete(s, 2, 1); Insert('a', s, 2);\n"
     "  WriteLn(s, ' ', 'it''s', ' ', Ord('A'), Chr(66), ' ', Length('a'#13#10'b'));\n"
     "  WriteLn('1' + '2', ' ', '3' + 4, ' ', 'x' < 'y');\n"
     "end.",
     "Hallo! 6 all 3 o\nBallo! it's 65B 4\n12 7 True\n"},
    {"PascalVarParameters", Lang::Pascal,
     "var x, y: Integer; g: Integer;\n"
     "procedure Swap(var a, b: Integer);\n"
     "var t: Integer;\n"
     "begin t := a; a := b; b := t; end;\n"
     "procedure Twice(var v: Integer); begin v := v * 2; g := v; end;\n"
     "procedure ByValue(v: Integer); begin v := 100; end;\n"
     "procedure Outer(var v: Integer); begin Twice(v); end;\n"
     "var arr: array[0..2] of Integer;\n"
     "begin\n"
     "  x := 1; y := 2; Swap(x, y); WriteLn(x, y);\n"
     "  Twice(x); WriteLn(x, ' ', g);\n"
     "  ByValue(x); WriteLn(x);\n"
     "  Outer(y); WriteLn(y);\n"
     "  arr[1] := 21; Twice(arr[1]); WriteLn(arr[1]);\n"
     "  Inc(x); Inc(x, 10); Dec(y); WriteLn(x, ' ', y);\n"
     "end.",
     "21\n4 4\n4\n2\n42\n15 1\n"},
    {"PascalExceptions", Lang::Pascal,
     "procedure Fail(const m: string); begin raise Exception.Create(m); end;\n"
     "var n: Integer; v: Variant;\n"
     "begin\n"
     "  try Fail('eins') except on E: Exception do WriteLn(E.Message, ' ', E.ClassName) end;\n"
     "  try n := 1 div 0 except on E: EConvertError do WriteLn('falsch'); on E: EDivByZero do WriteLn(E.ClassName, ': "
     "', E.Message) end;\n"
     "  try try Fail('zwei') finally WriteLn('finally') end except WriteLn('except ', ExceptionMessage) end;\n"
     "  try\n"
     "    try Fail('drei') except on E: Exception do begin WriteLn('inner'); raise; end end;\n"
     "  except on E: Exception do WriteLn('outer ', E.Message) end;\n"
     "  try v := 'abc' + 1 except on E: EVariantError do WriteLn(E.ClassName) end;\n"
     "  try raise EConvertError.Create('conv') except on E: Exception do WriteLn(E.ClassName, ' ', E is EConvertError) "
     "end;\n"
     "end.",
     "eins Exception\nEDivByZero: Division durch Null\nfinally\nexcept zwei\ninner\nouter drei\n"
     "EVariantTypeCastError\nEConvertError True\n"},
    {"PascalCase", Lang::Pascal,
     "procedure Show(v: Variant);\n"
     "begin\n"
     "  case v of\n"
     "    1, 2: WriteLn('klein');\n"
     "    3..9: WriteLn('mittel');\n"
     "    'x': WriteLn('Text');\n"
     "  else\n"
     "    WriteLn('sonst'); WriteLn('!');\n"
     "  end;\n"
     "end;\n"
     "begin Show(2); Show(7); Show('x'); Show(10); end.",
     "klein\nmittel\nText\nsonst\n!\n"},
    {"PascalLoops", Lang::Pascal,
     "var i, s: Integer;\n"
     "begin\n"
     "  s := 0; for i := 1 to 10 do s := s + i; WriteLn(s, ' ', i);\n"
     "  for i := 3 downto 1 do Write(i); WriteLn;\n"
     "  i := 0; while i < 5 do begin Inc(i); if i = 2 then Continue; if i = 4 then Break; Write(i); end; WriteLn;\n"
     "  i := 0; repeat Inc(i) until i >= 3; WriteLn(i);\n"
     "  for i := 5 to 1 do WriteLn('nie');\n"
     "end.",
     "55 10\n321\n13\n3\n"},
    {"PascalObjects", Lang::Pascal,
     "var c, d: TComponent;\n"
     "begin\n"
     "  c := TComponent.Create(nil);\n"
     "  c.Name := 'Eltern';\n"
     "  d := TComponent.Create(c); d.Name := 'Kind'; d.Tag := 7;\n"
     "  WriteLn(c.ComponentCount, ' ', c.Components[0].Name, ' ', d.Owner.Name, ' ', c.FindComponent('kind').Tag);\n"
     "  WriteLn(c.ClassName, ' ', c is TComponent, ' ', Assigned(c), ' ', Assigned(nil));\n"
     "  with d do begin Tag := Tag + 1; WriteLn(Name, Tag); end;\n"
     "  c.Free;\n"
     "  WriteLn(Assigned(d), ' ', d = nil);\n"
     "end.",
     "1 Kind Eltern 7\nTComponent True True False\nKind8\nFalse True\n"},
    {"PascalArrays", Lang::Pascal,
     "var a: array[1..3] of Integer; d: array of string; v: Variant; m: array[0..1, 0..2] of Integer; i: Integer;\n"
     "begin\n"
     "  a[1] := 10; a[3] := 30; WriteLn(a[1] + a[2] + a[3], ' ', Low(a), High(a), Length(a));\n"
     "  SetLength(d, 2); d[0] := 'x'; d[1] := d[0] + 'y'; WriteLn(d[1], Length(d), '[', d[0], ']');\n"
     "  v := [1, 'zwei', 3.5]; WriteLn(v[1], ' ', VarArrayHighBound(v, 1), ' ', 2 in [1, 2, 3], ' ', 5 in [1..4]);\n"
     "  m[1, 2] := 12; m[0][1] := 1; WriteLn(m[1][2], m[0, 1], m[1, 1]);\n"
     "  v := VarArrayCreate([0, 2], varVariant); v[2] := 'z'; WriteLn(VarArrayLowBound(v, 1), VarArrayHighBound(v, 1), "
     "v[2]);\n"
     "  d := ['a', 'b']; v := d; v[0] := 'c'; WriteLn(d[0], v[0]);\n"
     "  for i := Low(a) to High(a) do Write(a[i], ';'); WriteLn;\n"
     "end.",
     "40 133\nxy2[x]\nzwei 2 True False\n1210\n02z\nac\n10;0;30;\n"},
    {"PascalFullBooleanEvaluation", Lang::Pascal,
     "function Side(v: Boolean; const t: string): Boolean; begin Write(t); Result := v; end;\n"
     "begin\n"
     "  if Side(False, 'a') and Side(True, 'b') then WriteLn('ja') else WriteLn('nein');\n"
     "  if Side(True, 'c') or Side(False, 'd') then WriteLn('ja');\n"
     "  WriteLn(True xor False, ' ', not True, ' ', 6 and 3, ' ', 6 or 3, ' ', not 0);\n"
     "end.",
     "abnein\ncdja\nTrue False 2 7 -1\n"},
    {"PascalRoutines", Lang::Pascal,
     "function Fac(n: Integer): Integer;\n"
     "begin if n <= 1 then Result := 1 else Result := n * Fac(n - 1); end;\n"
     "function Named(x: Integer): Integer; begin Named := x + 1; end;\n"
     "function Greet(const who: string = 'Welt'): string; begin Result := 'Hallo ' + who; end;\n"
     "function FirstNeg(a: Variant): Integer; var i: Integer;\n"
     "begin for i := 0 to High(a) do if a[i] < 0 then Exit(i); Result := -1; end;\n"
     "procedure Hello; begin WriteLn('hello'); end;\n"
     "const Base = 10; Twice = Base * 2;\n"
     "begin\n"
     "  WriteLn(Fac(10), ' ', Named(1), ' ', Greet, ' ', Greet('Anna'), ' ', FirstNeg([3, -1, 4]), FirstNeg([1]));\n"
     "  Hello; Hello();\n"
     "  WriteLn(Twice, ' ', Late(2));\n"
     "end;\n"
     "function Late(x: Integer): Integer; begin Result := x * Twice; end;",
     "3628800 2 Hallo Welt Hallo Anna 1-1\nhello\nhello\n20 40\n"},
    {"PascalVariants", Lang::Pascal,
     "var v: Variant; d: TDateTime; n: Integer;\n"
     "begin\n"
     "  WriteLn(VarIsEmpty(v), ' ', v + 1, ' ', VarIsNull(Null), ' ', VarIsNull(Null + 1));\n"
     "  d := TDateTime(45000); WriteLn(d + 1, ' ', d - (d - 2));\n"
     "  WriteLn(n, ' ', Integer('42') + 1, ' ', Trunc(2.7), Round(2.5), Round(3.5), ' ', Sqr(3), ' ', Abs(-4));\n"
     "  v := 1; v := v + 0.5; WriteLn(v, ' ', 0.1 + 0.2, ' ', 1e20, ' ', 1 / 3);\n"
     "end.",
     "True 1 True True\n16.03.2023 2\n0 43 224 9 4\n1,5 0,3 1E20 0,333333333333333\n"},
};
INSTANTIATE_TEST_SUITE_P(Pascal, Programs, ::testing::ValuesIn(kPascal),
                         [](const auto& test) { return std::string(test.param.name); });

const ProgramCase kBasic[] = {
    {"BasicArithmetic", Lang::Basic,
     "Dim a, b\n"
     "a = 7 : b = 2\n"
     "Print a + b * 3 & \" \" & a \\ b & \" \" & a Mod b & \" \" & a / b & \" \" & 2 ^ 10 & \" \" & -a\n"
     "Print (a > b) & \" \" & (a = 7) & \" \" & (a <> 7) & \" \" & &H10\n",
     "13 3 1 3,5 1024 -7\nTrue True False 16\n"},
    {"BasicStrings", Lang::Basic,
     "' a comment\n"
     "Dim s As String\n"
     "s = \"Hallo \"\"Welt\"\"\"  ' with quotes\n"
     "Print s & \"|\" & Len(s) & \"|\" & Mid(s, 2, 3) & \"|\" & Left(s, 2) & Right(s, 2) & \"|\" & InStr(s, \"W\")\n"
     "Print UCase(\"abc\") & LCase(\"DEF\") & \"[\" & Trim(\"  x  \") & \"]\" & Replace(\"a-b\", \"-\", \"+\")\n"
     "Print Join(Split(\"a,b,c\", \",\"), \";\") & \" \" & Chr(65) & Asc(\"B\") & \" \" & _\n"
     "  CStr(12) & CInt(\"7\")\n",
     "Hallo \"Welt\"|12|all|Hat\"|8\nABCdef[x]a+b\na;b;c A66 127\n"},
    {"BasicByRef", Lang::Basic,
     "Sub Twice(ByRef v)\n  v = v * 2\nEnd Sub\n"
     "Sub Keep(v)\n  v = 0\nEnd Sub\n"
     "Function Add(x, y)\n  Add = x + y\nEnd Function\n"
     "Dim n\nn = 4\nTwice n\nCall Twice(n)\nKeep n\nPrint n & \" \" & Add(n, 1)\n",
     "16 17\n"},
    {"BasicControl", Lang::Basic,
     "Dim i, s\n"
     "For i = 1 To 10 Step 3\n  s = s & i\nNext\nPrint s\n"
     "For i = 3 To 1 Step -1: Print i: Next i\n"
     "i = 0\nDo While i < 3\n  i = i + 1\nLoop\nPrint i\n"
     "Do\n  i = i - 1\nLoop Until i = 0\nPrint i\n"
     "While i < 2\n  i = i + 1\nWend\nPrint i\n"
     "For i = 1 To 100\n  If i = 4 Then Exit For\nNext\nPrint i\n"
     "If i > 10 Then\n  Print \"gross\"\nElseIf i > 3 Then\n  Print \"mittel\"\nElse\n  Print \"klein\"\nEnd If\n"
     "If i = 4 Then Print \"vier\" Else Print \"nicht vier\"\n",
     "14710\n3\n2\n1\n3\n0\n2\n4\nmittel\nvier\n"},
    {"BasicSelectCase", Lang::Basic,
     "Function Kind(v)\n"
     "  Select Case v\n"
     "    Case 1, 2\n      Kind = \"klein\"\n"
     "    Case 3 To 9\n      Kind = \"mittel\"\n"
     "    Case Is >= 100\n      Kind = \"riesig\"\n"
     "    Case \"x\"\n      Kind = \"Text\"\n"
     "    Case Else\n      Kind = \"sonst\"\n"
     "  End Select\n"
     "End Function\n"
     "Print Kind(1) & Kind(5) & Kind(500) & Kind(\"x\") & Kind(50)\n",
     "kleinmittelriesigTextsonst\n"},
    {"BasicArrays", Lang::Basic,
     "Dim a(3), i, t\n"
     "For i = 0 To UBound(a)\n  a(i) = i * i\nNext\n"
     "ReDim Preserve a(5)\n"
     "a(5) = 25\n"
     "For Each i In a\n  t = t & i & \",\"\nNext\n"
     "Print t & \" \" & LBound(a) & UBound(a)\n"
     "Dim m(1, 2)\nm(1, 2) = \"e\"\nPrint m(1, 2) & UBound(m, 2)\n"
     "Dim v\nv = Array(1, \"b\")\nPrint v(1) & IsArray(v)\n",
     "0,1,4,9,,25, 05\ne2\nbTrue\n"},
    {"BasicObjectsAndErrors", Lang::Basic,
     "Dim c\n"
     "Set c = New TComponent\n"
     "c.Name = \"Feld\"\n"
     "With c\n  .Tag = 3\nEnd With\n"
     "Print c.Name & c.Tag & (c Is Nothing) & IsObject(c)\n"
     "Try\n  Raise Exception.Create(\"kaputt\")\nCatch e\n  Print \"gefangen: \" & e.Message\nFinally\n  Print "
     "\"zuletzt\"\nEnd Try\n"
     "Try\n  i = 1 \\ 0\nCatch e As EDivByZero\n  Print e.ClassName\nEnd Try\n"
     "c.Free\nPrint c Is Nothing\n",
     "Feld3FalseTrue\ngefangen: kaputt\nzuletzt\nEDivByZero\nTrue\n"},
    {"BasicFullBooleanEvaluation", Lang::Basic,
     "Function Side(v, t)\n  Print t\n  Side = v\nEnd Function\n"
     "If Side(False, \"a\") And Side(True, \"b\") Then Print \"ja\"\n"
     "Print (6 And 3) & (6 Or 3) & (Not 0) & (Not True)\n",
     "a\nb\n27-1False\n"},
};
INSTANTIATE_TEST_SUITE_P(Basic, Programs, ::testing::ValuesIn(kBasic),
                         [](const auto& test) { return std::string(test.param.name); });

struct ErrorCase {
  const char* name;
  Lang language;
  const char* source;
  bool compileTime;
  const char* messagePart;
  int row;
  int col;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, AreReportedWithRowAndColumn) {
  const ErrorCase& c = GetParam();
  const auto result = runScript(QString::fromUtf8(c.source), c.language);
  QString message;
  int row = 0, col = 0;
  if (c.compileTime) {
    ASSERT_TRUE(result.compileError) << "no compile error";
    message = result.compileError->message;
    row = result.compileError->row;
    col = result.compileError->col;
  } else {
    ASSERT_FALSE(result.compileError) << result.compileError->message.toStdString();
    ASSERT_TRUE(result.runtimeError) << "no run-time error";
    message = result.runtimeError->message();
    row = result.runtimeError->row();
    col = result.runtimeError->col();
  }
  EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
  EXPECT_EQ(row, c.row);
  EXPECT_EQ(col, c.col);
}

const ErrorCase kErrors[] = {
    {"UnknownIdentifier", Lang::Pascal, "begin\n  x := 1;\nend.", true, "Unbekannter Bezeichner: x", 2, 3},
    {"MissingSemicolon", Lang::Pascal, "begin\n  WriteLn(1)\n  WriteLn(2);\nend.", true, "';' erwartet, aber 'WriteLn'",
     3, 3},
    {"UnterminatedString", Lang::Pascal, "begin\n  WriteLn('abc);\nend.", true, "Nicht abgeschlossene Zeichenkette", 2,
     11},
    {"TooManyParameters", Lang::Pascal, "procedure P(a: Integer); begin end;\nbegin\n  P(1, 2);\nend.", true,
     "Zu viele Parameter für 'P'", 3, 3},
    {"VarParameterNeedsVariable", Lang::Pascal, "procedure P(var a: Integer); begin end;\nbegin P(1 + 2); end.", true,
     "Variable", 2, 9},
    {"BreakOutsideLoop", Lang::Pascal, "begin\n  Break;\nend.", true, "Break", 2, 3},
    {"AssignToConstant", Lang::Pascal, "const C = 1;\nbegin\n  C := 2;\nend.", true, "kann nichts zugewiesen", 3, 3},
    {"UnknownUnit", Lang::Pascal, "uses Nirgends;\nbegin end.", true, "Nirgends", 1, 6},
    {"UnknownExceptionClass", Lang::Pascal, "begin try except on E: EGibtsNicht do ; end; end.", true,
     "Unbekannte Klasse", 1, 18},
    {"BasicMissingEndIf", Lang::Basic, "If 1 Then\n  Print 1\n", true, "Blockende", 3, 1},
    {"BasicOptionExplicit", Lang::Basic, "Option Explicit\nDim a\na = 1\nb = 2\n", true, "Unbekannter Bezeichner: b", 4,
     1},
    {"BasicBadToken", Lang::Basic, "Dim a\na = 1 $ 2\n", true, "Unerwartetes Zeichen '$'", 2, 7},
    {"DivisionByZeroAtRunTime", Lang::Pascal, "var n: Integer;\nbegin\n  n := 0;\n  WriteLn(10 div n);\nend.", false,
     "Division durch Null", 4, 14},
    {"NilObjectAtRunTime", Lang::Pascal, "var c: TComponent;\nbegin\n  c.Name := 'x';\nend.", false, "nicht zugewiesen",
     3, 5},
    {"UnknownMemberAtRunTime", Lang::Pascal,
     "var c: TComponent;\nbegin\n  c := TComponent.Create(nil);\n  c.Gibts;\nend.", false, "kein Element 'Gibts'", 4,
     5},
    {"IndexOutOfBoundsAtRunTime", Lang::Basic, "Dim a(2)\na(3) = 1\n", false, "außerhalb der Feldgrenzen", 2, 1},
    {"RecursionAtRunTime", Lang::Pascal, "procedure P; begin P; end;\nbegin\n  P;\nend.", false, "Stapelüberlauf", 1,
     20},
    {"UncaughtRaise", Lang::Pascal, "begin\n  raise Exception.Create('weg');\nend.", false, "weg", 2, 3},
};
INSTANTIATE_TEST_SUITE_P(Both, Errors, ::testing::ValuesIn(kErrors),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velmora::script
