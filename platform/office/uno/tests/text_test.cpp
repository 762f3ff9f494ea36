// Writing at the selection, the header and footer, finding and replacing.
#include "platform/office/uno/testing/shared_office.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace velmora::office {
namespace {

using testing::OfficeTest;

using WordText = OfficeTest;

TEST_F(WordText, WritesHeaderAndFooterAndComesBackToTheMainText) {
  const auto document = office().newDocument();
  document->typeText(QStringLiteral("Sehr geehrte Damen und Herren,\n"));
  EXPECT_EQ(document->text(TextArea::Header), QString());

  document->setSelectionArea(TextArea::Header);
  EXPECT_EQ(document->selectionArea(), TextArea::Header);
  document->typeText(QStringLiteral("Kopf"));
  document->setSelectionArea(TextArea::Footer);
  document->typeText(QStringLiteral("Fuß"));
  document->setSelectionArea(TextArea::MainText);
  // Back where the main text was left: behind the salutation.
  document->typeText(QStringLiteral("mit freundlichen Grüßen"));

  EXPECT_EQ(document->text(TextArea::Header), QStringLiteral("Kopf"));
  EXPECT_EQ(document->text(TextArea::Footer), QStringLiteral("Fuß"));
  EXPECT_EQ(document->text(TextArea::MainText),
            QStringLiteral("Sehr geehrte Damen und Herren,\nmit freundlichen Grüßen"));

  // A second visit to the header appends to what it holds.
  document->setSelectionArea(TextArea::Header);
  document->typeText(QStringLiteral(" und mehr"));
  EXPECT_EQ(document->text(TextArea::Header), QStringLiteral("Kopf und mehr"));
}

TEST_F(WordText, FindsTextOnlyInTheAskedStoryAndSelectsIt) {
  const auto document = office().newDocument();
  document->typeText(QStringLiteral("Hallo Welt"));
  document->setSelectionArea(TextArea::Header);
  document->typeText(QStringLiteral("Fax @F211 Nummer"));
  document->setSelectionArea(TextArea::MainText);

  struct Case {
    const char* text;
    TextArea area;
    bool found;
    const char* selected;
  };
  for (const Case& c : {Case{"@f211", TextArea::Header, true, "@F211"}, Case{"@F211", TextArea::MainText, false, ""},
                        Case{"HALLO", TextArea::MainText, true, "Hallo"}, Case{"Hallo", TextArea::Header, false, ""},
                        Case{"Hallo", TextArea::Footer, false, ""}, Case{"", TextArea::MainText, false, ""}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(document->findText(QString::fromUtf8(c.text), c.area), c.found);
    if (c.found) {
      EXPECT_EQ(document->selectionArea(), c.area);
      EXPECT_EQ(document->selectedText(), QString::fromUtf8(c.selected));
    }
  }
  // A search in the footer of a page style without one switches none on.
  EXPECT_EQ(document->text(TextArea::Footer), QString());

  // Typing replaces what was found.
  ASSERT_TRUE(document->findText(QStringLiteral("welt"), TextArea::MainText));
  document->typeText(QStringLiteral("Köln"));
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("Hallo Köln"));
}

TEST_F(WordText, ReplacesInEveryStoryCaseSensitively) {
  const auto document = office().newDocument();
  document->typeText(QStringLiteral("[Name] und [name] und [Name]"));
  document->setSelectionArea(TextArea::Footer);
  document->typeText(QStringLiteral("Gruß [Name]"));

  EXPECT_EQ(document->replaceAll(QStringLiteral("[Name]"), QStringLiteral("Müller")), 3);
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("Müller und [name] und Müller"));
  EXPECT_EQ(document->text(TextArea::Footer), QStringLiteral("Gruß Müller"));
  EXPECT_EQ(document->replaceAll(QStringLiteral("[Name]"), QStringLiteral("x")), 0);
}

// Every line end typed starts a paragraph of its own (not a line break in
// one paragraph), as the templates' paragraphs and a merge's blank lines
// need. The RTF copy tells the two apart.
TEST_F(WordText, LineEndsStartNewParagraphs) {
  const auto document = office().newDocument();
  document->typeText(QStringLiteral("Anrede,\nText\r\nGruß"));
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("Anrede,\nText\nGruß"));
  const QString path = scratchFile(QStringLiteral("absaetze.rtf"));
  document->saveAs(path, FileFormat::Rtf);

  const QString rtf = QString::fromLatin1(velmora::testing::readFile(path));
  EXPECT_FALSE(rtf.contains(QStringLiteral("\\line"))) << rtf.toStdString();
  static const QRegularExpression paragraphEnd(QStringLiteral("\\\\par(?![a-z])"));
  EXPECT_EQ(rtf.count(paragraphEnd), 3) << rtf.toStdString();
}

// The fax control line: typed white in a font of its own. The RTF copy
// shows what the word processor made of it.
TEST_F(WordText, TypesInTheSelectionsFontAndColour) {
  const auto document = office().newDocument();
  document->typeText(QStringLiteral("Normal "));
  document->setSelectionColor(ColorIndex::White);
  document->setSelectionFont(QStringLiteral("Courier New"));
  document->typeText(QStringLiteral("@F211 "));
  document->insertMergeField(QStringLiteral("Telefax"));
  document->typeText(QStringLiteral("@"));
  const QString path = scratchFile(QStringLiteral("steuerzeile.rtf"));
  document->saveAs(path, FileFormat::Rtf);

  const QByteArray rtf = velmora::testing::readFile(path);
  ASSERT_FALSE(rtf.isEmpty());
  EXPECT_TRUE(rtf.contains("Courier New"));
  EXPECT_TRUE(rtf.contains("\\red255\\green255\\blue255"));
  // "Normal" keeps the automatic colour: only the control line is white.
  const int normal = rtf.indexOf("Normal");
  const int control = rtf.indexOf("@F211");
  ASSERT_GT(normal, 0);
  ASSERT_GT(control, normal);
  EXPECT_FALSE(rtf.mid(normal, control - normal).contains("Courier")) << rtf.mid(normal, control - normal).data();
  EXPECT_EQ(document->text(TextArea::MainText), QStringLiteral("Normal @F211 <Telefax>@"));
}

}  // namespace
}  // namespace velmora::office
