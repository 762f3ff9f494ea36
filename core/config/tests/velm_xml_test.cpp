// The configuration file services on real files: the shipped configure.zxml,
// bad files, saving and loading again.
#include "core/config/velm_xml.h"

#include "core/config/zxml_error.h"
#include "core/log/log_file.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velmora::core {
namespace {

using ui::testing::ScriptedMessages;

QString systemFolder() {
  const QString folder = QDir(testing::tempDir()).filePath(QStringLiteral("System"));
  QDir().mkpath(folder);
  return folder;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QString configPath() { return QDir(systemFolder()).filePath(QStringLiteral("configure.zxml")); }

QByteArray programLog() { return testing::readFile(logFilePath(QStringLiteral("C:\\velmora.log"))); }

TEST(ShippedConfiguration, HoldsEveryValueTheProgramReads) {
  const QString shipped = QDir(testing::sourceDir()).filePath(QStringLiteral("runtime/System"));
  TvelmXML xml(shipped);
  ASSERT_TRUE(xml.IsLoaded());
  EXPECT_EQ(xml.ReadValue(QStringLiteral("GUI"), QStringLiteral("language")), u"de");
  EXPECT_EQ(xml.ReadValue(QStringLiteral("CFG:GUI"), QStringLiteral("timeformat")), u"24");
  EXPECT_FALSE(xml.ReadValue(QStringLiteral("GUI"), QStringLiteral("spec1_format")).isEmpty());
  const QString scheme = xml.ReadValue(QStringLiteral("GUI"), QStringLiteral("language_scheme"));
  ASSERT_FALSE(scheme.isEmpty());
  const QStringList* formats = xml.GetSection(QStringLiteral("DATA:DATEFORMAT::") + scheme);
  ASSERT_NE(formats, nullptr) << "the date format scheme named by language_scheme";
  EXPECT_TRUE(formats->contains(QStringLiteral("ADRESSE.DATUM=dd.mm.yyyy")));
}

TEST(ConfigurationService, SectionLinesStartAndEndWithTheTagLines) {
  writeBytes(configPath(), "<CFG:GUI>\r\nlanguage := 'de';\r\n</CFG>\r\n");
  TvelmXML xml(systemFolder());
  const QStringList* lines = xml.GetSection(QStringLiteral("CFG:GUI"));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(*lines, (QStringList{"<CFG:GUI>", "language := 'de';", "</CFG>"}));
  EXPECT_EQ(xml.GetSection(QStringLiteral("CFG:Other")), nullptr);
}

TEST(ConfigurationService, MissingFileWarnsLogsAndReadsEmpty) {
  QFile::remove(configPath());
  ScriptedMessages boxes;
  boxes.expect(ui::mrIgnore, QStringLiteral("was not found."));
  TvelmXML xml(systemFolder());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, ui::MessageKind::Warning);
  EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons(ui::Button::Ignore));
  EXPECT_EQ(boxes.shown()[0].text, u"File \"" + configPath() + u"\" was not found.");
  EXPECT_TRUE(programLog().contains("WARN:USERHANDLING:TEXT=File \""));

  EXPECT_FALSE(xml.IsLoaded());
  EXPECT_EQ(xml.ReadValue(QStringLiteral("GUI"), QStringLiteral("language")), QString());
  EXPECT_EQ(xml.WriteValue(QStringLiteral("GUI"), QStringLiteral("language"), QStringLiteral("en")), QString());
  EXPECT_EQ(xml.GetSection(QStringLiteral("CFG:GUI")), nullptr);
  xml.SaveAs(QStringLiteral("never.zxml"));
  EXPECT_FALSE(QFile::exists(QDir(systemFolder()).filePath(QStringLiteral("never.zxml"))));
}

template <std::size_t N>
QByteArray bytesOf(const char (&text)[N]) {
  return QByteArray(text, qsizetype(N - 1));
}

struct BadFileCase {
  const char* name;
  QByteArray bytes;
  const char* logged;         // part of the log line, or nullptr for none
  const char* languageAfter;  // what GUI\language reads afterwards
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadConfigurationFiles : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadConfigurationFiles, AreReadAsFarAsTheyGoWithoutABoxOrCrash) {
  const BadFileCase& c = GetParam();
  writeBytes(configPath(), c.bytes);
  const QByteArray logBefore = programLog();
  ScriptedMessages boxes;  // no box expected
  TvelmXML xml(systemFolder());
  EXPECT_EQ(xml.ReadValue(QStringLiteral("GUI"), QStringLiteral("language")), QString::fromUtf8(c.languageAfter));
  const QByteArray logged = programLog().mid(logBefore.size());
  if (c.logged) {
    EXPECT_TRUE(logged.contains(c.logged)) << logged.toStdString();
  } else {
    EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadConfigurationFiles,
    ::testing::Values(BadFileCase{"empty", QByteArray(), nullptr, ""},
                      BadFileCase{"noTrailingLineBreak", "<CFG:GUI>\nlanguage := 'de';\n</CFG>", nullptr, "de"},
                      BadFileCase{"classicMacLineEnds", "<CFG:GUI>\rlanguage := 'de';\r</CFG>\r", nullptr, "de"},
                      BadFileCase{"neverClosed", "<CFG:GUI>\nlanguage := 'de';\n", nullptr, ""},
                      BadFileCase{"tagWithoutParameter", "<CFG:GUI>\nlanguage := 'de';\n</CFG>\n<DATA>\n</DATA>\n",
                                  "COMPONENT=TvelmXML.Create:ERROR=expected parameter name. line:3", "de"},
                      BadFileCase{"binaryGarbage", bytesOf("\x00\xff<\x01:\x80>\r\r\n<CFG:\x00>\n\xfe</CFG>"), nullptr,
                                  ""},
                      BadFileCase{"onlyAngleBrackets", "<\n>\n<>\n<<>>\n</>\n", nullptr, ""}),
    velmora::testing::caseName);

TEST(ConfigurationService, FolderInPlaceOfTheFileCountsAsMissing) {
  QFile::remove(configPath());
  QDir().mkpath(configPath());
  ScriptedMessages boxes;
  boxes.expect(ui::mrIgnore, QStringLiteral("was not found."));
  TvelmXML xml(systemFolder());
  EXPECT_FALSE(xml.IsLoaded());
  QDir(configPath()).removeRecursively();
}

// Values with quotes, colons, line breaks and characters beyond code page
// 1252 come back unchanged after a save and a new load.
TEST(ConfigurationService, EveryValueSurvivesSaveAndLoad) {
  writeBytes(configPath(), "<CFG:GUI>\nlanguage := 'de';\n</CFG>\n<CONSTANTS:FIELDS>\nCompany := '';\n</CONSTANTS>\n");
  const QString values[] = {QStringLiteral("O'Neill & Söhne"), QStringLiteral("Straße: Hauptstr. 1"),
                            QStringLiteral("a:b'c''d"),        QStringLiteral("Zeile 1\r\nZeile 2\tEnde"),
                            QString::fromUtf8("€ und Ω"),      QStringLiteral("#13 ist kein Code")};
  TvelmXML xml(systemFolder());
  for (int i = 0; i < int(std::size(values)); ++i) {
    xml.WriteValue(QStringLiteral("GUI"), QStringLiteral("key%1").arg(i), values[i]);
    xml.WriteValue(QStringLiteral("CONSTANTS:FIELDS"), QStringLiteral("key%1").arg(i), values[i]);
  }
  xml.WriteValue(QStringLiteral("GUI"), QStringLiteral("language"), QString());
  xml.SaveAs(QStringLiteral("saved.zxml"));

  TvelmXMLBase reloaded(systemFolder());
  reloaded.FileName = QDir(systemFolder()).filePath(QStringLiteral("saved.zxml"));
  reloaded.LoadFile();
  for (int i = 0; i < int(std::size(values)); ++i) {
    EXPECT_EQ(reloaded.ReadValue(QStringLiteral("GUI"), QStringLiteral("key%1").arg(i)), values[i]);
    EXPECT_EQ(reloaded.ReadValue(QStringLiteral("CONSTANTS:FIELDS"), QStringLiteral("key%1").arg(i)), values[i]);
  }
  EXPECT_EQ(reloaded.ReadValue(QStringLiteral("GUI"), QStringLiteral("language")), QString())
      << "an empty value is written, not read";
}

TEST(ConfigurationService, SavingTwiceGivesTheSameBytes) {
  const QString shipped = QDir(testing::sourceDir()).filePath(QStringLiteral("runtime/System"));
  TvelmXMLBase first(systemFolder());
  first.FileName = QDir(shipped).filePath(QStringLiteral("configure.zxml"));
  first.LoadFile();
  first.WriteValue(QStringLiteral("GUI"), QStringLiteral("added"), QStringLiteral("x"));
  first.SaveAs(QStringLiteral("one.zxml"));

  TvelmXMLBase second(systemFolder());
  second.FileName = QDir(systemFolder()).filePath(QStringLiteral("one.zxml"));
  second.LoadFile();
  EXPECT_EQ(second.ReadValue(QStringLiteral("GUI"), QStringLiteral("added")), u"x");
  second.SaveAs(QStringLiteral("two.zxml"));
  const QByteArray one = testing::readFile(second.FileName);
  EXPECT_FALSE(one.isEmpty());
  EXPECT_EQ(testing::readFile(QDir(systemFolder()).filePath(QStringLiteral("two.zxml"))), one);
  EXPECT_TRUE(one.contains("\r\n")) << "written with Windows line ends";
}

TEST(ConfigurationService, ReplaceSectionAndUnload) {
  writeBytes(configPath(), "<CFG:BIN>\nold\n</CFG>\n");
  TvelmXMLBase xml(systemFolder());
  xml.FileName = configPath();
  xml.LoadFile();
  xml.ReplaceSection(QStringLiteral("CFG:BIN"), {QStringLiteral("state 1"), QStringLiteral("state 2")});
  xml.ReplaceSection(QStringLiteral("CFG:NONE"), {QStringLiteral("ignored")});
  EXPECT_EQ(*xml.GetSection(QStringLiteral("CFG:BIN")), (QStringList{"state 1", "state 2"}));
  // Replaced lines without tags are written inside the section all the same.
  xml.SaveAs(QStringLiteral("bin.zxml"));
  EXPECT_EQ(testing::readFile(QDir(systemFolder()).filePath(QStringLiteral("bin.zxml"))),
            "<CFG:BIN>\r\nstate 1\r\nstate 2\r\n</CFG>\r\n\r\n");
  xml.Unload();
  EXPECT_FALSE(xml.IsLoaded());
  EXPECT_EQ(xml.GetSection(QStringLiteral("CFG:BIN")), nullptr);
}

TEST(ConfigurationService, SaveIntoAMissingFolderFailsAndLeavesNothing) {
  writeBytes(configPath(), "<CFG:GUI>\n</CFG>\n");
  TvelmXMLBase xml(QDir(testing::tempDir()).filePath(QStringLiteral("no/such/folder")));
  xml.FileName = configPath();
  xml.LoadFile();
  EXPECT_THROW(xml.SaveAs(QStringLiteral("x.zxml")), ZxmlError);
}

TEST(ConfigurationService, ParseErrorReachesTheCallerOfLoadFile) {
  writeBytes(configPath(), "<CFG:A>\nk := '1';\n</CFG>\n<FUNC>\n");
  TvelmXMLBase xml(systemFolder());
  xml.FileName = configPath();
  EXPECT_THROW(xml.LoadFile(), ZxmlError);
  EXPECT_EQ(xml.ReadValue(QStringLiteral("A"), QStringLiteral("k")), u"1") << "finished sections stay usable";
}

}  // namespace
}  // namespace velmora::core
