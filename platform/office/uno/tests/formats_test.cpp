// Saving in every format, and printing.
#include "platform/office/office_error.h"
#include "platform/office/uno/testing/shared_office.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

namespace velmora::office {
namespace {

using testing::OfficeTest;

using WordFormats = OfficeTest;

TEST_F(WordFormats, SavesInEachFormatAndReadsItBack) {
  struct Case {
    FileFormat format;
    const char* file;
    QByteArray magic;
  };
  const Case cases[] = {
      {FileFormat::Odt, "brief.odt", QByteArray("PK\x03\x04")},
      {FileFormat::Docx, "brief.docx", QByteArray("PK\x03\x04")},
      {FileFormat::Doc, "brief.doc", QByteArray("\xD0\xCF\x11\xE0", 4)},
      {FileFormat::Rtf, "brief.rtf", QByteArray("{\\rtf1")},
      {FileFormat::Pdf, "brief.pdf", QByteArray("%PDF-")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto document = office().newDocument();
    document->typeText(QStringLiteral("Größe: 10 €"));
    const QString path = scratchFile(QString::fromLatin1(c.file));
    document->saveAs(path, c.format);
    EXPECT_TRUE(velmora::testing::readFile(path).startsWith(c.magic));
    if (c.format == FileFormat::Pdf) {
      // A PDF is a copy: the document still has no file of its own.
      EXPECT_EQ(document->filePath(), QString());
      continue;
    }
    EXPECT_EQ(document->filePath(), path);
    // Closed first, so that the file itself is read, not the open document.
    document->close(false);
    const auto reread = office().openDocument(path);
    EXPECT_EQ(reread->text(TextArea::MainText), QStringLiteral("Größe: 10 €"));
    reread->close(false);
  }
  const auto document = office().newDocument();
  EXPECT_THROW(document->saveAs(scratchFile(QStringLiteral("fehlt/brief.odt")), FileFormat::Odt), OfficeError);
}

TEST_F(WordFormats, SavesChangesUnderItsOwnFile) {
  const QString path = scratchFile(QStringLiteral("notiz.rtf"));
  auto document = office().newDocument();
  document->typeText(QStringLiteral("eins"));
  document->saveAs(path, FileFormat::Rtf);
  document->typeText(QStringLiteral(" zwei"));
  EXPECT_TRUE(document->isModified());
  document->save();
  EXPECT_FALSE(document->isModified());
  document->close(false);
  // Saved again as RTF, not as the program's own format.
  EXPECT_TRUE(velmora::testing::readFile(path).startsWith("{\\rtf1"));
  EXPECT_EQ(office().openDocument(path)->text(TextArea::MainText), QStringLiteral("eins zwei"));
}

// No CUPS printer is set up on test machines (that needs root); the
// printing system's own printer prints into a file instead.
TEST_F(WordFormats, PrintsOnANamedPrinterIntoAFile) {
  const QStringList printers = office().printers();
  ASSERT_FALSE(printers.isEmpty());
  try {
    office().setActivePrinter(QStringLiteral("Kein solcher Drucker"));
    ADD_FAILURE() << "an unknown printer was accepted";
  } catch (const OfficeError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Der Drucker \"Kein solcher Drucker\" ist nicht eingerichtet."));
  }
  office().setActivePrinter(printers.last());
  EXPECT_EQ(office().activePrinter(), printers.last());

  const auto document = office().newDocument();
  document->typeText(QStringLiteral("Gedruckt"));
  const QString path = scratchFile(QStringLiteral("druck.pdf"));
  document->printToFile(path);
  const QByteArray printed = velmora::testing::readFile(path);
  EXPECT_TRUE(printed.startsWith("%PDF-") || printed.startsWith("%!PS")) << printed.left(20).data();
  EXPECT_THROW(document->printToFile(scratchFile(QStringLiteral("fehlt/druck.pdf"))), OfficeError);
}

}  // namespace
}  // namespace velmora::office
