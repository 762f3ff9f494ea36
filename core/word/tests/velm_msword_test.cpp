#include "core/word/velm_msword.h"

#include "core/log/velmconsole.h"
#include "platform/office/uno/testing/shared_office.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace velmora::core {
namespace {

using office::ColorIndex;
using office::TextArea;

// The latest error line of the program log.
QString lastError() { return ConsoleMessages().value(0); }

TEST(TWordCommunicWithoutWord, EveryOperationLogsItsContextAndFails) {
  TWordCommunic word(nullptr);
  word.FileName = QStringLiteral("/tmp/vorlage.doc");
  struct Case {
    const char* context;
    std::function<bool()> operation;  // true: the operation reported failure
  };
  const Case cases[] = {
      {"ShowWord", [&] { return !word.ShowWord(); }},
      {"NewDocument", [&] { return !word.NewDocument(); }},
      {"OpenDocument:/tmp/vorlage.doc", [&] { return !word.OpenDocument(); }},
      {"WriteHeaderOrFooter",
       [&] { return !word.WriteHeaderOrFooter(QStringLiteral("x"), QStringLiteral("Arial"), 0); }},
      {"FindText", [&] { return !word.FindText(QStringLiteral("@F211"), 0); }},
      {"InsertField:Firma,Firma",
       [&] {
         word.InsertField(QStringLiteral("Firma"), QStringLiteral("Firma"));
         return true;
       }},
      {"FieldCount", [&] { return word.FieldCount() == 0; }},
      {"CloseDocument", [&] { return !word.CloseDocument(); }},
      {"SaveWordDoc:/tmp/brief.doc",
       [&] {
         word.SaveWordDoc(QStringLiteral("/tmp/brief.doc"));
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    ConsoleLog(QStringLiteral("vorher"), 2);
    EXPECT_TRUE(c.operation());
    EXPECT_EQ(lastError(), QStringLiteral("Verbindungsfehler in [") + QLatin1String(c.context) +
                               QStringLiteral("]zu MS Word: Kein Textverarbeitungsprogramm verbunden."));
  }
  word.MaximizeWindow();  // ignores the failure
}

TEST(ChkWordConnect, AnswersWhetherAWordProcessorStartsAndNeverThrows) {
  const QTemporaryDir empty;
  office::LibreOfficeOptions missing;
  missing.installationFolder = empty.path();
  EXPECT_FALSE(ChkWordConnect(missing));
  EXPECT_TRUE(lastError().startsWith(QStringLiteral("Verbindungsfehler in [ChkWordConnect]zu MS Word: ")))
      << lastError().toStdString();

  if (!office::testing::sharedOffice()) GTEST_SKIP() << office::testing::skipReason().toStdString();
  EXPECT_TRUE(ChkWordConnect());
}

using TWordCommunicTest = office::testing::OfficeTest;

// What the template assistant and the fax control line do with a new
// template: a field in the text, a white control line in the header once,
// saved as a Word file, reopened.
TEST_F(TWordCommunicTest, BuildsALetterTemplateWithAControlLine) {
  TWordCommunic word(&office());
  ASSERT_TRUE(word.NewDocument());
  word.TypeText(QStringLiteral("Sehr geehrte Damen und Herren "), QStringLiteral("Arial"));
  word.InsertField(QStringLiteral("Firma"), QStringLiteral("Firma"));
  EXPECT_EQ(word.FieldCount(), 1);

  word.OnWordWrite = [](TWordCommunic& self) {
    const auto document = self.WordServer()->activeDocument();
    document->setSelectionColor(ColorIndex::White);
    self.TypeText(QStringLiteral("@F211 "), QStringLiteral("ActiveFax"));
    self.InsertField(QStringLiteral("Telefax"), QStringLiteral("Telefax"));
    self.TypeText(QStringLiteral("@"), QStringLiteral("ActiveFax"));
  };
  for (int round = 0; round < 2; ++round) {
    if (!word.FindText(QStringLiteral("@f211"), 0)) {
      EXPECT_TRUE(word.WriteHeaderOrFooter({}, {}, 0));
    }
  }
  word.OnWordWrite = nullptr;
  EXPECT_TRUE(word.WriteHeaderOrFooter(QStringLiteral("Seite"), QStringLiteral("Arial"), 1));
  // Back in the main text, behind the field.
  word.TypeText(QStringLiteral(","), QStringLiteral("Arial"));
  EXPECT_EQ(word.FieldCount(), 2);
  EXPECT_FALSE(word.FindText(QStringLiteral("@F211"), 2));

  const QString path = scratchFile(QStringLiteral("Letter261226.doc"));
  word.SaveWordDoc(path);
  ASSERT_TRUE(word.CloseDocument());
  EXPECT_EQ(word.WordDocServer(), nullptr);
  EXPECT_EQ(office().documentCount(), 0);

  word.FileName = path;
  ASSERT_TRUE(word.OpenDocument());
  EXPECT_EQ(word.FieldCount(), 2);
  EXPECT_EQ(word.WordDocServer()->text(TextArea::Header), QStringLiteral("@F211 <Telefax>@"));
  EXPECT_EQ(word.WordDocServer()->text(TextArea::Footer), QStringLiteral("Seite"));
  EXPECT_EQ(word.WordDocServer()->text(TextArea::MainText), QStringLiteral("Sehr geehrte Damen und Herren <Firma>,"));
  EXPECT_TRUE(word.FindText(QStringLiteral("@F211"), 0));
}

TEST_F(TWordCommunicTest, FailuresOfTheWordProcessorAreLoggedWithTheirReason) {
  TWordCommunic word(&office());
  EXPECT_FALSE(word.FindText(QStringLiteral("x"), 2));
  EXPECT_EQ(lastError(), QStringLiteral("Verbindungsfehler in [FindText]zu MS Word: Es ist kein Dokument geöffnet."));

  // Without a screen the word processor cannot be shown.
  EXPECT_FALSE(word.ShowWord());
  EXPECT_TRUE(lastError().startsWith(QStringLiteral("Verbindungsfehler in [ShowWord]zu MS Word: ")))
      << lastError().toStdString();

  ASSERT_TRUE(word.NewDocument());
  const QString missing = scratchFile(QStringLiteral("fehlt/brief.doc"));
  word.SaveWordDoc(missing);
  EXPECT_TRUE(lastError().startsWith(QStringLiteral("Verbindungsfehler in [SaveWordDoc:") + missing +
                                     QStringLiteral("]zu MS Word: Das Dokument kann nicht als")))
      << lastError().toStdString();
  ASSERT_TRUE(word.CloseDocument());
  EXPECT_FALSE(word.CloseDocument());
}

}  // namespace
}  // namespace velmora::core
