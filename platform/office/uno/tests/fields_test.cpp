// Merge fields and user fields.
#include "platform/office/office_error.h"
#include "platform/office/uno/testing/shared_office.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::office {
namespace {

using testing::OfficeTest;

using WordFields = OfficeTest;

TEST_F(WordFields, CountsMergeFieldsOfEveryStory) {
  const auto document = office().newDocument();
  EXPECT_EQ(document->mergeFieldCount(), 0);
  document->typeText(QStringLiteral("An "));
  document->insertMergeField(QStringLiteral("Firma"));
  document->typeText(QStringLiteral(" in "));
  document->insertMergeField(QStringLiteral("Ort"));
  document->setSelectionArea(TextArea::Header);
  document->insertMergeField(QStringLiteral("Firma"));

  EXPECT_EQ(document->mergeFieldCount(), 3);
  EXPECT_EQ(document->mergeFieldNames(), (QStringList{QStringLiteral("Firma"), QStringLiteral("Ort")}));
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("An <Firma> in <Ort>"));
  EXPECT_EQ(document->text(TextArea::Header), QStringLiteral("<Firma>"));
  EXPECT_THROW(document->insertMergeField(QStringLiteral(" ")), OfficeError);
}

// A letter template as the template assistant leaves it: a header, a merge
// field, saved as DOCX and read back.
TEST_F(WordFields, MergeFieldsAndHeaderSurviveDocx) {
  const QString path = scratchFile(QStringLiteral("Vorlage.docx"));
  {
    const auto document = office().newDocument();
    document->typeText(QStringLiteral("Sehr geehrte "));
    document->insertMergeField(QStringLiteral("Briefanrede1"));
    document->typeText(QStringLiteral(",\nGrüße aus Köln"));
    document->setSelectionArea(TextArea::Header);
    document->setSelectionColor(ColorIndex::White);
    document->insertMergeField(QStringLiteral("Dummy"));
    document->typeText(QStringLiteral(" Kopfzeile"));
    document->saveAs(path, FileFormat::Docx);
    document->close(false);
  }
  const auto reread = office().openDocument(path);
  EXPECT_EQ(reread->mergeFieldCount(), 2);
  EXPECT_EQ(reread->mergeFieldNames(), (QStringList{QStringLiteral("Briefanrede1"), QStringLiteral("Dummy")}));
  EXPECT_TRUE(reread->text(TextArea::Header).contains(QStringLiteral("Kopfzeile")));
  EXPECT_TRUE(reread->findText(QStringLiteral("grüße aus"), TextArea::MainText));
  EXPECT_TRUE(reread->findText(QStringLiteral("kopfzeile"), TextArea::Header));
}

TEST_F(WordFields, UserFieldsShowTheirValueAndAreKeptInTheFile) {
  const auto document = office().newDocument();
  EXPECT_EQ(document->userField(QStringLiteral("Kunde")), QString());
  EXPECT_THROW(document->insertUserField(QStringLiteral("Kunde")), OfficeError);

  document->setUserField(QStringLiteral("Kunde"), QStringLiteral("Müller"));
  document->typeText(QStringLiteral("Kunde: "));
  document->insertUserField(QStringLiteral("Kunde"));
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("Kunde: Müller"));

  document->setUserField(QStringLiteral("Kunde"), QStringLiteral("Schäfer & Söhne"));
  document->setUserField(QStringLiteral("Vorgang"), QStringLiteral("4711"));
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("Kunde: Schäfer & Söhne"));
  EXPECT_EQ(document->userFieldNames(), (QStringList{QStringLiteral("Kunde"), QStringLiteral("Vorgang")}));

  const QString path = scratchFile(QStringLiteral("felder.odt"));
  document->saveAs(path, FileFormat::Odt);
  document->close(false);
  const auto reread = office().openDocument(path);
  EXPECT_EQ(reread->userField(QStringLiteral("Kunde")), QStringLiteral("Schäfer & Söhne"));
  EXPECT_EQ(reread->userField(QStringLiteral("Vorgang")), QStringLiteral("4711"));
  EXPECT_EQ(reread->mergeFieldCount(), 0);
}

}  // namespace
}  // namespace velmora::office
