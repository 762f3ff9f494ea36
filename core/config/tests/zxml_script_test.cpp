// The tagged configuration parser: tags, sections, statements and the text it
// writes back.
#include "core/config/zxml_script.h"

#include "core/config/zxml_error.h"
#include "core/config/zxml_keyline.h"
#include "core/config/zxml_tags.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

std::unique_ptr<TzeltoXMLscript> parsed(const QString& text) {
  auto script = std::make_unique<TzeltoXMLscript>();
  script->SourceCode = text.split(u'\n');
  script->Parse();
  return script;
}

QStringList linesOf(TzeltoXMLscript& script, const QString& name) {
  const TXMLCache* section = script.FindSection(name);
  EXPECT_NE(section, nullptr) << name.toStdString();
  return section ? section->Lines : QStringList{};
}

// --- tag lines -------------------------------------------------------------

struct TagCase {
  const char* line;
  bool isTag;
  bool closing;
  const char* sectionName;  // for opening tags with a parameter
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class TagRecognition : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagRecognition, ClassifiesTheLine) {
  const TagCase& c = GetParam();
  const auto tag = recognizeZxmlTag(QString::fromUtf8(c.line));
  ASSERT_EQ(tag.has_value(), c.isTag);
  if (!tag) return;
  EXPECT_EQ(tag->closing, c.closing);
  if (c.sectionName) {
    EXPECT_TRUE(tag->hasParameter);
    EXPECT_EQ(tag->sectionName(), QString::fromUtf8(c.sectionName));
  } else if (!c.closing) {
    EXPECT_FALSE(tag->hasParameter);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TagRecognition,
    ::testing::Values(TagCase{"<CFG:GUI>", true, false, "CFG:GUI"}, TagCase{"< cfg : GUI >", true, false, "CFG:GUI"},
                      TagCase{"  <data:DATEFORMAT::Standard>", true, false, "DATA:DATEFORMAT::Standard"},
                      TagCase{"<File:Adressen>", true, false, "File:Adressen"},
                      TagCase{"<CFG:a>b>", true, false, "CFG:a"}, TagCase{"</cfg>", true, true, nullptr},
                      TagCase{"</DATA:ignored>", true, true, nullptr}, TagCase{"<CFG>", true, false, nullptr},
                      TagCase{"<CFG:>", true, false, nullptr}, TagCase{"<>", false, false, nullptr},
                      TagCase{"<CFGX:GUI>", false, false, nullptr}, TagCase{"<CFG:GUI> x", false, false, nullptr},
                      TagCase{"language := 'de';", false, false, nullptr}, TagCase{"", false, false, nullptr}),
    [](const auto& test) { return velmora::testing::caseNameFromText(test.index, test.param.line); });

// --- sections --------------------------------------------------------------

TEST(ZxmlParse, SectionsKeepTheirLinesAsTheirKindSays) {
  auto script =
      parsed(QStringLiteral("<CFG:GUI>\n"
                            "language := 'de';\n"
                            "\n"
                            "   \n"
                            "</CFG>\n"
                            "<DATA:DATEFORMAT::Standard>\n"
                            "ADRESSE.DATUM=dd.mm.yyyy\n"
                            "</DATA>\n"
                            "<CONSTANTS:FIELDS>\n"
                            "Company := 'Firma';\n"
                            "</CONSTANTS>\n"
                            "outside := 'x';\n"
                            "</CFG>"));
  // CFG keeps its own tag lines; the empty line is dropped, the blank one kept.
  EXPECT_EQ(linesOf(*script, QStringLiteral("CFG:GUI")),
            (QStringList{"<CFG:GUI>", "language := 'de';", "   ", "</CFG>"}));
  EXPECT_EQ(linesOf(*script, QStringLiteral("DATA:DATEFORMAT::Standard")), QStringList{"ADRESSE.DATUM=dd.mm.yyyy"});
  EXPECT_EQ(linesOf(*script, QStringLiteral("CONSTANTS:FIELDS")), QStringList{"Company := 'Firma';"});
  EXPECT_EQ(script->ReadKey(QStringLiteral("CFG:GUI"), QStringLiteral("outside")), QString())
      << "a line after the last section belongs to none";
}

TEST(ZxmlParse, NestedSectionsShareContentAndClosingLines) {
  auto script =
      parsed(QStringLiteral("<PROJECT:Import>\n"
                            "name := 'Kunden';\n"
                            "<CFG:Quelle>\n"
                            "file := 'a.csv';\n"
                            "</CFG>\n"
                            "<FILE:b>\n"
                            "x\n"
                            "</FILE>\n"
                            "</PROJECT>"));
  EXPECT_EQ(linesOf(*script, QStringLiteral("CFG:Quelle")),
            (QStringList{"<CFG:Quelle>", "file := 'a.csv';", "</CFG>"}));
  EXPECT_EQ(linesOf(*script, QStringLiteral("FILE:b")), QStringList{"x"});
  EXPECT_EQ(linesOf(*script, QStringLiteral("PROJECT:Import")),
            (QStringList{"name := 'Kunden';", "<CFG:Quelle>", "file := 'a.csv';", "</CFG>", "x", "</FILE>"}));
  // Finishing order: inner sections first; each remembers its closing line.
  const auto& finished = script->FinishedSections();
  ASSERT_EQ(finished.size(), 4u);
  EXPECT_EQ(finished[0]->Name, u"PROTOCOL");
  EXPECT_EQ(finished[1]->Name, u"CFG:Quelle");
  EXPECT_EQ(finished[1]->LineNumber, 4);
  EXPECT_EQ(finished[3]->Name, u"PROJECT:Import");
  EXPECT_EQ(finished[3]->LineNumber, 8);
}

TEST(ZxmlParse, UnclosedSectionsAndStrayClosingTags) {
  auto script =
      parsed(QStringLiteral("</CONSTANTS>\n"
                            "<CFG:A>\n"
                            "k := '1';\n"
                            "</CFG>\n"
                            "<CONSTANTS:NeverClosed>\n"
                            "lost := 'y';\n"
                            "x"));
  EXPECT_EQ(script->ReadKey(QStringLiteral("CFG:A"), QStringLiteral("k")), u"1");
  EXPECT_EQ(script->FindSection(QStringLiteral("CONSTANTS:NeverClosed")), nullptr);
  EXPECT_EQ(script->FinishedSections().size(), 2u) << "PROTOCOL and CFG:A only";
}

TEST(ZxmlParse, LowerCaseFileAndContainerSectionsClose) {
  auto script = parsed(QStringLiteral("<file:x>\na\n</file>\n<Container:y>\nb\n</CONTAINER>\n"));
  EXPECT_EQ(linesOf(*script, QStringLiteral("file:x")), QStringList{"a"});
  EXPECT_EQ(linesOf(*script, QStringLiteral("Container:y")), QStringList{"b"});
}

struct ParseErrorCase {
  const char* name;
  const char* text;
  const char* message;
  const char* survivingSection;
};

void PrintTo(const ParseErrorCase& c, std::ostream* os) { *os << c.name; }

class ZxmlParseErrors : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(ZxmlParseErrors, OpeningTagWithoutParameterStopsWithItsLine) {
  const ParseErrorCase& c = GetParam();
  TzeltoXMLscript script;
  script.SourceCode = QString::fromUtf8(c.text).split(u'\n');
  try {
    script.Parse();
    FAIL() << "no error";
  } catch (const ZxmlError& e) {
    EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
  }
  if (c.survivingSection) {
    EXPECT_NE(script.FindSection(QString::fromUtf8(c.survivingSection)), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ZxmlParseErrors,
                         ::testing::Values(ParseErrorCase{"data", "<CFG:GUI>\nk := '1';\n</CFG>\n<DATA>\n</DATA>",
                                                          "expected parameter name. line:3", "CFG:GUI"},
                                           ParseErrorCase{"emptyParameter", "<CFG:>", "expected parameter name. line:0",
                                                          nullptr},
                                           ParseErrorCase{"blanks", "<CFG:A>\n</CFG>\n\n  < constants >  ",
                                                          "expected parameter name. line:3", "CFG:A"}),
                         velmora::testing::caseName);

// --- statements ------------------------------------------------------------

const char* const kGui =
    "<CFG:GUI>\n"
    "language := 'en';\n"
    "timeformat := '24';\n"
    "language := 'fr';\n"
    "</CFG>";

TEST(ZxmlExecute, ReadsTheFirstLineOfAKey) {
  auto script = parsed(QString::fromUtf8(kGui));
  EXPECT_EQ(script->Execute(QStringLiteral("GUI\\language=")), u"en");
  EXPECT_EQ(script->Execute(QStringLiteral("CFG:GUI\\ time format =")), u"24") << "blanks of the key are ignored";
  EXPECT_EQ(script->Execute(QStringLiteral("GUI\\Language=")), QString()) << "keys are case-sensitive";
  EXPECT_EQ(script->Execute(QStringLiteral("GUI\\lang=")), QString()) << "a part of a key is no key";
  EXPECT_EQ(script->Execute(QStringLiteral("Other\\language=")), QString());
}

TEST(ZxmlExecute, WriteReplacesOnlyTheFirstLineOrInsertsAtTheTop) {
  auto script = parsed(QString::fromUtf8(kGui));
  EXPECT_EQ(script->Execute(QStringLiteral("GUI\\language=de")), u"language := 'de';");
  EXPECT_EQ(script->Execute(QStringLiteral("GUI\\spec1_format=x")), QString());
  EXPECT_EQ(linesOf(*script, QStringLiteral("CFG:GUI")),
            (QStringList{"spec1_format := 'x';", "<CFG:GUI>", "language := 'de';", "timeformat := '24';",
                         "language := 'fr';", "</CFG>"}));
  EXPECT_EQ(script->Execute(QStringLiteral("Missing\\k=v")), QString());
  EXPECT_EQ(script->FindSection(QStringLiteral("CFG:Missing")), nullptr) << "a write never makes a section";
}

TEST(ZxmlExecute, StatementWithColonButNoSectionIsInvalid) {
  auto script = parsed(QString::fromUtf8(kGui));
  for (const char* statement : {"\\language=a:b", "CFG:GUI", ":x"}) {
    try {
      script->Execute(QString::fromUtf8(statement));
      ADD_FAILURE() << statement << " was accepted";
    } catch (const ZxmlError& e) {
      EXPECT_EQ(e.message(), u"Not a valid pxml statement. Sample: PARAMETER:Name\\paramname=");
    }
  }
}

TEST(ZxmlExecute, WildcardLookupCollectsNamesInFinishingOrder) {
  auto script = parsed(QStringLiteral(
      "<DATA:DATEFORMAT::Standard>\na\n</DATA>\n<CFG:GUI>\n</CFG>\n<DATA:DATEFORMAT::US>\nb\n</DATA>\n"));
  const TXMLCache* last = script->FindSection(QStringLiteral("DATA:DATEFORMAT::*"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Name, u"DATA:DATEFORMAT::US");
  EXPECT_EQ(script->FromMemory, (QStringList{"DATA:DATEFORMAT::Standard", "DATA:DATEFORMAT::US"}));
  EXPECT_EQ(script->FindSection(QStringLiteral("NOTHING*")), nullptr);
  EXPECT_TRUE(script->FromMemory.isEmpty());
}

TEST(ZxmlExecute, WriteModeIsReportedThroughTheDistributor) {
  TzeltoXMLscript script;
  TzeltoXMLDistributor distributor;
  QStringList texts;
  distributor.OnDebug = [&](const QString& t) { texts << t; };
  script.Distributor = &distributor;
  script.SetFWriteDistributionMode(TXMLWriteDistributionMode::addtotake);
  script.SetFWriteDistributionMode(TXMLWriteDistributionMode::xchangeself);
  EXPECT_EQ(texts, (QStringList{"> SET WRITE DRISTRIB TO \"ADDCACHE\"", "> SET WRITE DRISTRIB TO \"XCHANGE\""}));
}

// --- values ----------------------------------------------------------------

struct LineValueCase {
  const char* line;
  const char* value;
};

void PrintTo(const LineValueCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class KeyLineValues : public ::testing::TestWithParam<LineValueCase> {};

// Lines as files have always held them read as they always did.
TEST_P(KeyLineValues, ReadLikeTheFormatAlwaysDid) {
  EXPECT_EQ(zxmlLineValue(QString::fromUtf8(GetParam().line)), QString::fromUtf8(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, KeyLineValues,
    ::testing::Values(LineValueCase{"language := 'de';", "de"},
                      LineValueCase{"path := 'C:\\Programme\\Velmora\\';", "C:\\Programme\\Velmora\\"},
                      LineValueCase{"  x:='#1';", "#1"}, LineValueCase{"a := 'it's';", "it"},
                      LineValueCase{"a := '';", ""}, LineValueCase{"a := de;", ""},
                      LineValueCase{"a := 'open end", "open end"},
                      LineValueCase{"a := 'x'#9999999'y';", "x\xEF\xBF\xBDy"}),
    [](const auto& test) { return velmora::testing::caseNameFromText(test.index, test.param.line); });

TEST(KeyLines, PlainValuesAreWrittenInTheClassicForm) {
  EXPECT_EQ(zxmlKeyLine(QStringLiteral("language"), QStringLiteral("de")), u"language := 'de';");
  EXPECT_EQ(zxmlKeyLine(QStringLiteral("path"), QStringLiteral("C:\\a b;c")), u"path := 'C:\\a b;c';");
}

TEST(KeyLines, AwkwardValuesSurviveQuotingAndReading) {
  const QString values[] = {QStringLiteral("it's"),
                            QStringLiteral("''"),
                            QStringLiteral("a:b"),
                            QStringLiteral("'"),
                            QStringLiteral("Zeile 1\r\nZeile 2"),
                            QStringLiteral("\t#13"),
                            QStringLiteral("\n"),
                            QString::fromUtf8("Größe € ΩΨ 😀"),
                            QStringLiteral("x';y := 'z"),
                            QString()};
  for (const QString& value : values) {
    const QString line = zxmlKeyLine(QStringLiteral("k"), value);
    EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r')) << line.toStdString();
    EXPECT_EQ(zxmlLineKey(line), QStringLiteral("k"));
    EXPECT_EQ(zxmlLineValue(line), value) << line.toStdString();
  }
}

// --- written text ----------------------------------------------------------

TEST(ZxmlBuildText, WritesEverySectionWithColonAndStaysStable) {
  auto script =
      parsed(QStringLiteral("; a comment outside\n"
                            "< cfg : GUI >\n"
                            "language := 'de';\n"
                            "</cfg>\n"
                            "<DATA:DATEFORMAT::Standard>\n"
                            "ADRESSE.DATUM=dd.mm.yyyy\n"
                            "</DATA>\n"
                            "<CFG:GUI>\n"
                            "second := '2';\n"
                            "</CFG>\n"));
  script->Execute(QStringLiteral("GUI\\fresh=neu"));
  const QStringList first = script->BuildText();
  EXPECT_EQ(first, (QStringList{"<CFG:GUI>", "fresh := 'neu';", "language := 'de';", "</CFG>", "",
                                "<DATA:DATEFORMAT::Standard>", "ADRESSE.DATUM=dd.mm.yyyy", "</DATA>", "", "<CFG:GUI>",
                                "second := '2';", "</CFG>", ""}));

  TzeltoXMLscript again;
  again.SourceCode = first;
  again.Parse();
  EXPECT_EQ(again.ReadKey(QStringLiteral("CFG:GUI"), QStringLiteral("fresh")), u"neu")
      << "a key inserted above the tag line is inside the section once written";
  EXPECT_EQ(again.BuildText(), first);
}

}  // namespace
}  // namespace velmora::core
