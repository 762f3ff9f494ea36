// TStringList as scripts use it, and the text forms of its lines.
#include "platform/script/stdlib/string_list.h"
#include "platform/script/stdlib/tests/stdlib_test_support.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>

namespace velmora::script {
namespace {

using testing::outputOf;
using testing::runWithStdlib;

TEST(StringListScripts, ListsValuesSortingAndFind) {
  EXPECT_EQ(
      outputOf("var l: TStringList; i: Integer;\n"
               "begin\n"
               "  l := TStringList.Create;\n"
               "  try\n"
               "    l.Add('Birne'); l.Add('apfel'); l.Insert(0, 'Zitrone');\n"
               "    WriteLn(l.Count, ' ', l[0], ' ', l.Strings[2], ' ', l.IndexOf('APFEL'), l.IndexOf('Kiwi'));\n"
               "    l.Delete(0); l.Sorted := True; l.Add('Cashew'); l.Add('birne');\n"
               "    WriteLn(l.CommaText, ' ', l.Find('c', i), i, ' ', l.Find('Cashew', i), i);\n"
               "    l.Duplicates := dupAccept; l.Add('birne'); WriteLn(l.Count);\n"
               "    l.Sorted := False; l.Clear;\n"
               "    l.Values['Ort'] := 'Köln'; l.Values['PLZ'] := '50667'; l.Values['Ort'] := 'Bonn';\n"
               "    WriteLn(l.Names[1], '=', l.Values['plz'], ' ', l.Text = 'Ort=Bonn'#13#10'PLZ=50667'#13#10, ' ', "
               "l.ValueFromIndex[0]);\n"
               "    l.Values['Ort'] := ''; WriteLn(l.Count, l[0]);\n"
               "    l.AddObject('mit', l); WriteLn(l.Objects[1] = l, ' ', l.Objects[0] = nil);\n"
               "  finally\n"
               "    l.Free;\n"
               "  end;\n"
               "end."),
      QStringLiteral(
          "3 Zitrone apfel 2-1\napfel,Birne,Cashew False2 True2\n4\nPLZ=50667 True Bonn\n1PLZ=50667\nTrue True\n"));
}

TEST(StringListScripts, ErrorsAreStringListErrors) {
  const char* cases[] = {"l[3] := 'x'", "l.Delete(-1)", "l.Sorted := True; l.Insert(0, 'x')",
                         "l.Sorted := True; l.Duplicates := dupError; l.Add('a')"};
  for (const char* code : cases) {
    const auto r =
        runWithStdlib(QStringLiteral("var l: TStringList;\nbegin\n  l := TStringList.Create; l.Add('a');\n  %1;\nend.")
                          .arg(QLatin1String(code)));
    ASSERT_TRUE(r.runtimeError) << code;
    EXPECT_EQ(r.runtimeError->className(), QStringLiteral("EStringListError")) << code;
    EXPECT_EQ(r.runtimeError->row(), 4) << code;
  }
}

TEST(StringListScripts, FilesKeepTheWindowsCodePageAndLineEnds) {
  const QString path = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("liste.txt"));
  EXPECT_EQ(outputOf(QStringLiteral(
                         "var l, m: TStringList;\n"
                         "begin\n"
                         "  l := TStringList.Create; l.Add('Müller'); l.Add(''); l.Add('Straße'); l.SaveToFile('%1');\n"
                         "  m := TStringList.Create; m.LoadFromFile('%1'); WriteLn(m.Count, m[0], m[2], m.Equals(l));\n"
                         "  l.Free; m.Free;\n"
                         "end.")
                         .arg(path)),
            QStringLiteral("3MüllerStraßeTrue\n"));
  EXPECT_EQ(velmora::testing::readFile(path), QByteArray("M\xFCller\r\n\r\nStra\xDF"
                                                         "e\r\n"));
}

TEST(DelimitedText, QuotesWhatNeedsItAndReadsItBack) {
  struct Case {
    QStringList lines;
    const char* comma;
  };
  const Case cases[] = {
      {{"a", "b"}, "a,b"},
      {{"mit Leer", "x,y", "sagt \"ja\"", ""}, "\"mit Leer\",\"x,y\",\"sagt \"\"ja\"\"\",\"\""},
      {{"ä"}, "ä"},
  };
  for (const Case& c : cases) {
    stdlib::StringList list;
    list.setLines(c.lines);
    const QString text = stdlib::delimitedText(list, u',', u'"', false);
    EXPECT_EQ(text, QString::fromUtf8(c.comma));
    stdlib::StringList back;
    stdlib::setDelimitedText(back, text, u',', u'"', false);
    EXPECT_EQ(back.lines(), c.lines) << c.comma;
  }
  // Reading: blanks separate too unless strict; a last delimiter adds an empty item.
  stdlib::StringList read;
  stdlib::setDelimitedText(read, QStringLiteral(" a b,c,"), u',', u'"', false);
  EXPECT_EQ(read.lines(), (QStringList{"a", "b", "c", ""}));
  stdlib::setDelimitedText(read, QStringLiteral("a b;c"), u';', u'"', true);
  EXPECT_EQ(read.lines(), (QStringList{"a b", "c"}));
}

}  // namespace
}  // namespace velmora::script
