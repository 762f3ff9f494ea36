// Documents, windows and the active document of the word processor.
#include "platform/office/office_error.h"
#include "platform/office/uno/testing/shared_office.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velmora::office {
namespace {

using testing::OfficeTest;

class WordDocuments : public OfficeTest {
 protected:
  // A saved document with one line of text.
  QString savedDocument(const QString& name, const QString& text) {
    const auto document = office().newDocument();
    document->typeText(text);
    const QString path = scratchFile(name);
    document->saveAs(path, FileFormat::Odt);
    document->close(false);
    return path;
  }
};

TEST_F(WordDocuments, ListsOpenDocumentsInOrderAndFollowsTheActiveOne) {
  const QString a = savedDocument(QStringLiteral("A.odt"), QStringLiteral("erstes"));
  const QString b = savedDocument(QStringLiteral("B.odt"), QStringLiteral("zweites"));
  ASSERT_EQ(office().documentCount(), 0);
  EXPECT_EQ(office().activeDocument(), nullptr);

  const auto first = office().openDocument(a);
  const auto second = office().openDocument(b);
  ASSERT_EQ(office().documentCount(), 2);
  EXPECT_EQ(office().document(1), first);
  EXPECT_EQ(office().document(2), second);
  EXPECT_EQ(office().activeDocument(), second);
  EXPECT_EQ(first->name(), QStringLiteral("A.odt"));
  EXPECT_EQ(first->filePath(), a);
  EXPECT_EQ(office().findDocument(QStringLiteral("b.ODT")), second);
  EXPECT_EQ(office().findDocument(QStringLiteral("C.odt")), nullptr);

  first->activate();
  EXPECT_EQ(office().activeDocument(), first);
  // Opening an open file again gives the open document, now active.
  second->typeText(QStringLiteral("geändert "));
  EXPECT_EQ(office().openDocument(b), second);
  EXPECT_EQ(office().activeDocument(), second);
  EXPECT_TRUE(second->isModified());
  EXPECT_EQ(office().documentCount(), 2);

  ASSERT_EQ(office().windowCount(), 2);
  EXPECT_EQ(office().window(1)->document(), first);
  EXPECT_TRUE(office().window(2)->caption().contains(QStringLiteral("B.odt")));

  second->close(false);
  EXPECT_EQ(office().documentCount(), 1);
  EXPECT_EQ(office().activeDocument(), first);
  EXPECT_THROW(second->text(TextArea::MainText), OfficeError);
  EXPECT_THROW(office().document(2), OfficeError);
}

TEST_F(WordDocuments, ClosingSavesOnlyWhenAsked) {
  const QString path = savedDocument(QStringLiteral("Brief.odt"), QStringLiteral("Alt"));
  auto document = office().openDocument(path);
  document->typeText(QStringLiteral("Verworfen "));
  document->close(false);
  document = office().openDocument(path);
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("Alt"));

  document->typeText(QStringLiteral("Neu "));
  document->close(true);
  EXPECT_EQ(office().openDocument(path)->text(TextArea::MainText), QStringLiteral("Neu Alt"));
}

TEST_F(WordDocuments, ANewDocumentHasNoFileToSaveTo) {
  const auto document = office().newDocument();
  EXPECT_TRUE(document->filePath().isEmpty());
  EXPECT_FALSE(document->name().isEmpty());
  EXPECT_THROW(document->save(), OfficeError);
  EXPECT_THROW(document->close(true), OfficeError);
  EXPECT_EQ(office().documentCount(), 1);
}

TEST_F(WordDocuments, RefusesFilesItCannotOpen) {
  struct Case {
    const char* name;
    QString path;
    const char* reason;
  };
  const QString folder = scratchFile(QStringLiteral("Ordner.odt"));
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const Case& c : {Case{"missing file", scratchFile(QStringLiteral("fehlt.docx")), "gibt es nicht"},
                        Case{"a folder", folder, "gibt es nicht"}}) {
    SCOPED_TRACE(c.name);
    try {
      office().openDocument(c.path);
      ADD_FAILURE() << "opened";
    } catch (const OfficeError& e) {
      EXPECT_EQ(e.kind(), OfficeErrorKind::Failed);
      EXPECT_TRUE(e.message().contains(c.path)) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QLatin1String(c.reason))) << e.message().toStdString();
    }
  }
  EXPECT_EQ(office().documentCount(), 0);
}

TEST_F(WordDocuments, OpensTheMergeDataFileAsPlainText) {
  const QString path = scratchFile(QStringLiteral("daten.csv"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Code page 1252: "Müller" and "Köln" with their single-byte umlauts.
  file.write("Firma;Ort\r\nM\xfcller GmbH;K\xf6ln\r\n");
  file.close();
  const auto document = office().openDocument(path, OpenOptions{.plainText = true});
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("Firma;Ort\nMüller GmbH;Köln"));
}

TEST_F(WordDocuments, AHeadlessWordProcessorCannotBeShown) {
  office().newDocument();
  EXPECT_FALSE(office().isVisible());
  EXPECT_THROW(office().setVisible(true), OfficeError);
  EXPECT_THROW(office().showPrintDialog(), OfficeError);
  EXPECT_FALSE(office().isVisible());
}

}  // namespace
}  // namespace velmora::office
