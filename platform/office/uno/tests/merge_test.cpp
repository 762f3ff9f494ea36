// Mail merge of a document with a ";"-separated data file.
#include "platform/office/office_error.h"
#include "platform/office/uno/testing/shared_office.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velmora::office {
namespace {

using testing::OfficeTest;

class WordMerge : public OfficeTest {
 protected:
  // A letter with two merge fields, the second alone in its paragraph.
  std::shared_ptr<Document> letter() {
    const auto document = office().newDocument();
    document->typeText(QStringLiteral("Sehr geehrte "));
    document->insertMergeField(QStringLiteral("Name"));
    document->typeText(QStringLiteral(",\n"));
    document->insertMergeField(QStringLiteral("Ort"));
    document->typeText(QStringLiteral("\nEnde"));
    return document;
  }

  // Two records in code page 1252; the second has no town.
  QString dataFile() {
    const QString path = scratchFile(QStringLiteral("serienbrief.csv"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Name;Ort\r\nM\xfcller;K\xf6ln\r\nSch\xe4"
        "fer;\r\n");
    return path;
  }

  static QString first() { return QStringLiteral("Sehr geehrte Müller,\nKöln\nEnde"); }
  static QString second() { return QStringLiteral("Sehr geehrte Schäfer,\n\nEnde"); }
};

TEST_F(WordMerge, MergesIntoANewDocumentInRecordOrder) {
  const auto document = letter();
  const MergeResult result = document->mailMerge(dataFile(), MergeOptions{});
  ASSERT_NE(result.document, nullptr);
  const QString merged = result.document->text(TextArea::MainText);
  EXPECT_TRUE(merged.contains(first())) << merged.toStdString();
  EXPECT_TRUE(merged.contains(second())) << merged.toStdString();
  EXPECT_LT(merged.indexOf(first()), merged.indexOf(second())) << merged.toStdString();

  EXPECT_EQ(office().activeDocument(), result.document);
  EXPECT_EQ(office().documentCount(), 2);
  EXPECT_EQ(office().document(2), result.document);
  // The letter itself still shows its fields.
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("Sehr geehrte <Name>,\n<Ort>\nEnde"));
}

// Letter templates are kept as Word files: their fields have to merge after
// the round trip through the file.
TEST_F(WordMerge, MergesATemplateReadBackFromAWordFileIntoOneFilePerRecord) {
  const QString path = scratchFile(QStringLiteral("vorlage.doc"));
  {
    const auto document = letter();
    document->saveAs(path, FileFormat::Doc);
    document->close(false);
  }
  const auto document = office().openDocument(path);
  const QString folder = scratchFile(QStringLiteral("briefe"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const MergeResult result = document->mailMerge(
      dataFile(),
      MergeOptions{.destination = MergeDestination::Files, .outputFolder = folder, .format = FileFormat::Odt});
  EXPECT_EQ(result.document, nullptr);
  ASSERT_EQ(result.files.size(), 2);
  EXPECT_EQ(office().openDocument(result.files[0])->text(TextArea::MainText), first());
  EXPECT_EQ(office().openDocument(result.files[1])->text(TextArea::MainText), second());
}

TEST_F(WordMerge, WritesPdfLettersIntoAnEmptyFolderOnly) {
  const auto document = letter();
  const QString folder = scratchFile(QStringLiteral("pdf"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const MergeOptions toPdf{.destination = MergeDestination::Files, .outputFolder = folder};
  const MergeResult result = document->mailMerge(dataFile(), toPdf);
  ASSERT_EQ(result.files.size(), 2);
  for (const QString& file : result.files) EXPECT_TRUE(velmora::testing::readFile(file).startsWith("%PDF-"));

  struct Case {
    const char* name;
    QString dataFile;
    MergeOptions options;
    const char* reason;
  };
  for (const Case& c :
       {Case{"folder of an earlier merge", dataFile(), toPdf, "nicht leer"},
        Case{"no folder", dataFile(),
             MergeOptions{.destination = MergeDestination::Files, .outputFolder = scratchFile(QStringLiteral("fehlt"))},
             "fehlt"},
        Case{"no data file", scratchFile(QStringLiteral("fehlt.csv")), MergeOptions{}, "gibt es nicht"}}) {
    SCOPED_TRACE(c.name);
    try {
      document->mailMerge(c.dataFile, c.options);
      ADD_FAILURE() << "merged";
    } catch (const OfficeError& e) {
      EXPECT_TRUE(e.message().startsWith(QStringLiteral("Der Serienbrief kann nicht erstellt werden: ")));
      EXPECT_TRUE(e.message().contains(QLatin1String(c.reason))) << e.message().toStdString();
    }
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
  EXPECT_EQ(office().documentCount(), 1);
}

// What the merge engine does for one letter per address: go through the
// records and keep each letter as RTF.
TEST_F(WordMerge, TheFieldsShowTheActiveRecord) {
  const auto document = letter();
  document->insertMergeField(QStringLiteral("Telefax"));  // a column the data file lacks
  const QString path = scratchFile(QStringLiteral("vorlage.odt"));
  document->saveAs(path, FileFormat::Odt);
  EXPECT_EQ(document->recordCount(), 0);
  EXPECT_EQ(document->activeRecord(), 0);
  EXPECT_THROW(document->setActiveRecord(1), OfficeError);

  document->linkDataFile(dataFile());
  EXPECT_EQ(document->recordCount(), 2);
  EXPECT_EQ(document->activeRecord(), 1);
  EXPECT_EQ(document->text(TextArea::MainText), first() + QStringLiteral("<Telefax>"));
  EXPECT_FALSE(document->isModified());

  document->setActiveRecord(2);
  for (int wrong : {0, 3}) EXPECT_THROW(document->setActiveRecord(wrong), OfficeError) << wrong;
  EXPECT_EQ(document->activeRecord(), 2);
  const QString rtf = scratchFile(QStringLiteral("brief2.rtf"));
  document->saveAs(rtf, FileFormat::Rtf);
  document->close(false);
  EXPECT_EQ(office().openDocument(rtf)->text(TextArea::MainText), second() + QStringLiteral("<Telefax>"));
}

}  // namespace
}  // namespace velmora::office
