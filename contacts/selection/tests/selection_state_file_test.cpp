// The search state files: the shipped defaults, the round trip of the quick
// fields and the saved query through "xchange.tmp", and its atomic
// replacement.

#include "contacts/selection/selection_fields.h"
#include "platform/querybuilder/saved_state.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace velmora::contacts {
namespace {

class SelectionStateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The counter gives each test of the process a folder of its own ("state1/", "state2/"), so no
    // state file carries over. The "/" at the end is needed because file names are appended
    // directly.
    folder = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("state%1/").arg(++counter));
    QDir().mkpath(folder);
    // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
    // without defaults.
    ASSERT_TRUE(QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/xchange.zxml"),
                            folder + QStringLiteral("xchange.zxml")));
  }

  QString folder;
};

// A query with the characters that a line-based file could get wrong.
QStringList savedQuery() {
  // C1 carries the risky characters: the file writes values as NAME := 'value'; between tags in
  // angle brackets, so an apostrophe, a semicolon or <CFG:X> inside a value could end it too
  // early.
  return {QStringLiteral("VELMORA-QUERY 1"),
          QStringLiteral("BRACKET Main OR ON"),
          QStringLiteral(R"(COND C1 ON ADRESSE.FIRMA ContainsStr "O'Neill \"Bau\" <CFG:X> ; Müller" "")"),
          QStringLiteral(R"(COND C2 OFF ADRESSE.PLZ StartsWith "5" "")"),
          QStringLiteral("END"),
          QStringLiteral(R"(RESULT "{ADRESS_ID}" "ADRESS_ID" 0 NONE)"),
          QStringLiteral("END-QUERY")};
}

TEST_F(SelectionStateFileTest, TheShippedDefaultsHaveBothSectionsEmpty) {
  TSelectionFields fields(folder);
  ASSERT_TRUE(fields.IsLoaded());
  ASSERT_NE(fields.GetSection(QLatin1String(kSelectionFieldsSection)), nullptr);
  EXPECT_TRUE(fields.GetSection(QLatin1String(kSelectionFieldsSection))->isEmpty());
  ASSERT_NE(fields.GetSection(QLatin1String(kSelectionStateSection)), nullptr);
  EXPECT_TRUE(fields.SavedSelection().isEmpty());
}

TEST_F(SelectionStateFileTest, QuickFieldsAndTheSavedQueryComeBackFromTheStateFile) {
  {
    // The writing object is gone before the second one loads, so the values checked below can only
    // come from the file.
    TSelectionFields fields(folder);
    fields.WriteValue(QLatin1String(kSelectionFieldsSection), QStringLiteral("FIRMA"), QStringLiteral("Müller"));
    fields.SetSavedSelection(savedQuery());
    fields.SaveCurrent();
  }
  TSelectionFields fields(folder);
  fields.LoadCurrent();
  ASSERT_TRUE(fields.IsLoaded());
  EXPECT_TRUE(fields.FileName.endsWith(QLatin1String("xchange.tmp")));
  EXPECT_EQ(fields.ReadValue(QLatin1String(kSelectionFieldsSection), QStringLiteral("FIRMA")), "Müller");
  const QStringList lines = fields.SavedSelection();
  EXPECT_EQ(lines, savedQuery());
  // Equal lines show only that the text survived. Parsing them and writing the result again shows
  // that the query builder also understands them and produces the same seven lines.
  const auto parsed = querybuilder::parseSavedState(lines);
  ASSERT_TRUE(parsed.ok()) << parsed.error->message.toStdString();
  EXPECT_EQ(querybuilder::writeSavedState(parsed.state), savedQuery());

  // SaveCurrent wrote to "xchange.tmp", so loading "xchange.zxml" again must still give an empty
  // query.
  fields.LoadDefaults();
  EXPECT_TRUE(fields.SavedSelection().isEmpty()) << "the defaults stay as they were";
}

TEST_F(SelectionStateFileTest, AFileWithoutTheQuerySectionGetsIt) {
  QFile file(folder + QStringLiteral("xchange.zxml"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Only the quick fields' section is present here, so storing the query has to create its
  // section, and ORT shows that the existing one is kept.
  file.write("<CONSTANTS:FIELDS>\nORT := 'Bonn';\n</CONSTANTS>\n");
  file.close();
  TSelectionFields fields(folder);
  fields.SetSavedSelection(savedQuery());
  fields.SaveCurrent();
  fields.LoadCurrent();
  EXPECT_EQ(fields.SavedSelection(), savedQuery());
  EXPECT_EQ(fields.ReadValue(QLatin1String(kSelectionFieldsSection), QStringLiteral("ORT")), "Bonn");
}

TEST_F(SelectionStateFileTest, SavingReplacesTheFileWholeAndNeverRewritesItInPlace) {
  const QString path = folder + QStringLiteral("xchange.tmp");
  TSelectionFields fields(folder);
  fields.SaveCurrent();
  // The open handle keeps the old file's inode in use even after its name is taken over. Without
  // it the file system could give the same number to the new file, and the inode comparison below
  // would prove nothing.
  QFile reader(path);
  ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

  fields.SetSavedSelection(savedQuery());
  fields.SaveCurrent();

  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino) << "a new file took the old one's name";
  // The first save held no query, so finding one here would mean that the second save had written
  // into the file already open.
  EXPECT_FALSE(reader.readAll().contains("VELMORA-QUERY")) << "a reader of the old file sees it whole";
  // The two files are "xchange.zxml" and "xchange.tmp".
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

}  // namespace
}  // namespace velmora::contacts
