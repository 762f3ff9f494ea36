#include "platform/richtext/rtf_writer.h"

#include "platform/richtext/rich_text.h"
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/tests/document_probe.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace velmora::richtext {
namespace {

using testing::blockWith;
using testing::cellText;
using testing::charAt;
using testing::firstTable;
using testing::read;

// What the writer makes of a document, read back.
std::unique_ptr<QTextDocument> roundTrip(const QTextDocument& document) { return read(writeRtf(document)); }

void expectSevenBit(const QByteArray& rtf) {
  for (const char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "8-bit byte in the RTF";
}

TEST(RtfWriter, WritesEightBitTextAsCp1252Escapes) {
  QTextDocument document;
  const QString text = QStringLiteral("Grüße „Müller“ – 5 € {x} \\ a\u0081b Жук 😀");
  document.setPlainText(text);
  const QByteArray rtf = writeRtf(document);
  expectSevenBit(rtf);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
  EXPECT_TRUE(rtf.contains("Gr\\'fc\\'dfe \\'84M\\'fcller\\'93 \\'96 5 \\'80 \\{x\\} \\\\ a\\'81b")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("\\u1046?\\u1091?\\u1082?"));
  EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?"));  // a character beyond 16 bits as its two halves
  EXPECT_EQ(plainText(*roundTrip(document)), text);
}

TEST(RtfWriter, WritesBreaksAndSpecialCharacters) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText(QStringLiteral("a\tb\u00A0c\u00ADd\u2011e"));
  cursor.insertText(QString(QChar::LineSeparator));
  cursor.insertText(QStringLiteral("zweite Zeile"));
  cursor.insertBlock();
  cursor.insertText(QStringLiteral("Absatz"));
  const QByteArray rtf = writeRtf(document);
  EXPECT_TRUE(rtf.contains("a\\tab b\\~c\\-d\\_e\\line zweite Zeile")) << rtf.constData();
  const auto back = roundTrip(document);
  EXPECT_EQ(back->toPlainText(), document.toPlainText());
  EXPECT_EQ(back->blockCount(), 2);
}

TEST(RtfWriter, KeepsCharacterFormats) {
  QTextDocument document;
  QTextCursor cursor(&document);
  const auto insert = [&cursor](const QString& text, const std::function<void(QTextCharFormat&)>& change) {
    QTextCharFormat format;
    change(format);
    cursor.insertText(text, format);
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
  };
  insert("fett", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
  insert("kursiv", [](QTextCharFormat& f) { f.setFontItalic(true); });
  insert("unter", [](QTextCharFormat& f) { f.setFontUnderline(true); });
  insert("wellig", [](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); });
  insert("durch", [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
  insert("rot", [](QTextCharFormat& f) { f.setForeground(QColor(200, 10, 20)); });
  insert("gelb", [](QTextCharFormat& f) { f.setBackground(QColor(255, 255, 0)); });
  insert("gross", [](QTextCharFormat& f) { f.setFontPointSize(20); });
  insert("halb", [](QTextCharFormat& f) { f.setFontPointSize(10.5); });
  insert("serif", [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("DejaVu Serif")}); });
  insert("semi", [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("Fa;mily")}); });
  insert("hoch", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
  insert("versal", [](QTextCharFormat& f) { f.setFontCapitalization(QFont::SmallCaps); });
  insert("normal", [](QTextCharFormat&) {});

  const auto back = roundTrip(document);
  EXPECT_EQ(back->toPlainText(), document.toPlainText());
  EXPECT_EQ(charAt(*back, "fett").format.fontWeight(), QFont::Bold);
  EXPECT_TRUE(charAt(*back, "kursiv").format.fontItalic());
  EXPECT_TRUE(charAt(*back, "unter").format.fontUnderline());
  EXPECT_EQ(charAt(*back, "wellig").format.underlineStyle(), QTextCharFormat::WaveUnderline);
  EXPECT_TRUE(charAt(*back, "durch").format.fontStrikeOut());
  EXPECT_EQ(charAt(*back, "rot").format.foreground().color(), QColor(200, 10, 20));
  EXPECT_EQ(charAt(*back, "gelb").format.background().color(), QColor(255, 255, 0));
  EXPECT_DOUBLE_EQ(charAt(*back, "gross").format.fontPointSize(), 20);
  EXPECT_DOUBLE_EQ(charAt(*back, "halb").format.fontPointSize(), 10.5);
  EXPECT_EQ(charAt(*back, "serif").format.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(charAt(*back, "semi").format.fontFamilies().toStringList().value(0), QStringLiteral("Fa"));
  EXPECT_EQ(charAt(*back, "hoch").format.verticalAlignment(), QTextCharFormat::AlignSuperScript);
  EXPECT_EQ(charAt(*back, "versal").format.fontCapitalization(), QFont::SmallCaps);
  const QTextCharFormat normal = charAt(*back, "normal").format;
  EXPECT_NE(normal.fontWeight(), QFont::Bold);
  EXPECT_FALSE(normal.fontItalic() || normal.fontUnderline() || normal.fontStrikeOut());
  EXPECT_EQ(normal.foreground().style(), Qt::NoBrush);
}

TEST(RtfWriter, TextDoesNotTakeTheFormatOfItsParagraphMark) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat mark;
  mark.setFontItalic(true);
  mark.setFontWeight(QFont::Bold);
  cursor.setBlockCharFormat(mark);
  cursor.insertText(QStringLiteral("schlicht"), QTextCharFormat());
  const auto back = roundTrip(document);
  const QTextCharFormat text = charAt(*back, "schlicht").format;
  EXPECT_FALSE(text.fontItalic());
  EXPECT_NE(text.fontWeight(), QFont::Bold);
  EXPECT_TRUE(back->begin().charFormat().fontItalic());
}

TEST(RtfWriter, KeepsParagraphFormatsAndPageBreaks) {
  QTextDocument document;
  QTextCursor cursor(&document);
  const auto paragraph = [&cursor, &document](const QString& text,
                                              const std::function<void(QTextBlockFormat&)>& change) {
    QTextBlockFormat format;
    change(format);
    if (document.isEmpty())
      cursor.setBlockFormat(format);
    else
      cursor.insertBlock(format);
    cursor.insertText(text);
  };
  paragraph("Mitte", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignHCenter); });
  paragraph("Rechts", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignRight); });
  paragraph("Block", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignJustify); });
  paragraph("Einzug", [](QTextBlockFormat& f) {
    f.setLeftMargin(96);
    f.setRightMargin(48);
    f.setTextIndent(-24);
    f.setTopMargin(16);
    f.setBottomMargin(8);
  });
  paragraph("Stufe", [](QTextBlockFormat& f) { f.setIndent(2); });
  paragraph("Zeilen", [](QTextBlockFormat& f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); });
  paragraph("Tabs", [](QTextBlockFormat& f) {
    f.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab), QTextOption::Tab(288, QTextOption::RightTab)});
  });
  paragraph("Neue Seite", [](QTextBlockFormat& f) { f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore); });
  paragraph("Umbruch danach", [](QTextBlockFormat& f) { f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter); });
  paragraph("Folgt dem Umbruch", [](QTextBlockFormat&) {});

  const QByteArray rtf = writeRtf(document);
  EXPECT_TRUE(rtf.contains("\\pagebb")) << rtf.constData();
  const auto back = roundTrip(document);
  const auto format = [&back](const char* text) { return blockWith(*back, QString::fromLatin1(text)).blockFormat(); };
  EXPECT_EQ(format("Mitte").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(format("Rechts").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(format("Block").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
  EXPECT_DOUBLE_EQ(format("Einzug").leftMargin(), 96);
  EXPECT_DOUBLE_EQ(format("Einzug").rightMargin(), 48);
  EXPECT_DOUBLE_EQ(format("Einzug").textIndent(), -24);
  EXPECT_DOUBLE_EQ(format("Einzug").topMargin(), 16);
  EXPECT_DOUBLE_EQ(format("Einzug").bottomMargin(), 8);
  EXPECT_DOUBLE_EQ(format("Stufe").leftMargin(), 2 * document.indentWidth());  // indent steps as a margin
  EXPECT_EQ(format("Zeilen").lineHeightType(), QTextBlockFormat::ProportionalHeight);
  EXPECT_DOUBLE_EQ(format("Zeilen").lineHeight(), 150);
  ASSERT_EQ(format("Tabs").tabPositions().size(), 2);
  EXPECT_EQ(format("Tabs").tabPositions().at(1).type, QTextOption::RightTab);
  EXPECT_DOUBLE_EQ(format("Tabs").tabPositions().at(1).position, 288);
  EXPECT_EQ(format("Neue Seite").pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
  EXPECT_EQ(format("Umbruch danach").pageBreakPolicy(), QTextFormat::PageBreak_Auto);
  EXPECT_EQ(format("Folgt dem Umbruch").pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
  EXPECT_EQ(format("Mitte").pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

TEST(RtfWriter, APageBreakAfterTheLastParagraphIsWrittenAsPage) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextBlockFormat format;
  format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
  cursor.setBlockFormat(format);
  cursor.insertText(QStringLiteral("Letzte"));
  const QByteArray rtf = writeRtf(document);
  EXPECT_TRUE(rtf.contains("Letzte}\\page\\par")) << rtf.constData();
}

TEST(RtfWriter, KeepsLists) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText(QStringLiteral("Vorher"));
  QTextListFormat bullets;
  bullets.setStyle(QTextListFormat::ListSquare);
  cursor.insertList(bullets);
  cursor.insertText(QStringLiteral("Quadrat eins"));
  cursor.insertBlock();
  cursor.insertText(QStringLiteral("Quadrat zwei"));
  QTextListFormat nested;
  nested.setStyle(QTextListFormat::ListUpperRoman);
  nested.setIndent(2);
  nested.setNumberPrefix(QStringLiteral("["));
  nested.setNumberSuffix(QStringLiteral("]"));
  cursor.insertList(nested);
  cursor.insertText(QStringLiteral("Roemisch eins"));
  cursor.insertBlock();
  cursor.insertText(QStringLiteral("Roemisch zwei"));
  QTextListFormat numbers;
  numbers.setStyle(QTextListFormat::ListDecimal);
  cursor.insertBlock(QTextBlockFormat());
  cursor.insertText(QStringLiteral("Pause"));
  cursor.insertList(numbers);
  cursor.insertText(QStringLiteral("Zahl eins"));

  const QByteArray rtf = writeRtf(document);
  EXPECT_TRUE(rtf.contains("{\\listtext\\pard\\plain [II]\\tab}")) << rtf.constData();  // for readers without lists
  const auto back = roundTrip(document);
  EXPECT_EQ(plainText(*back), plainText(document));
  EXPECT_EQ(plainText(*back), QStringLiteral("Vorher\n• Quadrat eins\n• Quadrat zwei\n[I] Roemisch eins\n"
                                             "[II] Roemisch zwei\nPause\n1. Zahl eins"));
  const QTextList* square = blockWith(*back, "Quadrat eins").textList();
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->format().style(), QTextListFormat::ListSquare);
  EXPECT_EQ(blockWith(*back, "Quadrat zwei").textList(), square);
  const QTextList* roman = blockWith(*back, "Roemisch zwei").textList();
  ASSERT_NE(roman, nullptr);
  EXPECT_EQ(roman->format().style(), QTextListFormat::ListUpperRoman);
  EXPECT_EQ(roman->format().indent(), 2);
  EXPECT_NE(blockWith(*back, "Zahl eins").textList(), nullptr);
  EXPECT_NE(blockWith(*back, "Zahl eins").textList(), square);
}

TEST(RtfWriter, KeepsTables) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText(QStringLiteral("Davor"));
  QTextTableFormat format;
  format.setColumnWidthConstraints(
      {QTextLength(QTextLength::FixedLength, 96), QTextLength(QTextLength::PercentageLength, 20), QTextLength()});
  format.setHeaderRowCount(1);
  format.setCellPadding(4);
  format.setBorder(1);
  format.setAlignment(Qt::AlignHCenter);
  QTextTable* table = cursor.insertTable(3, 3, format);
  const auto put = [table](int row, int column, const QString& text) {
    table->cellAt(row, column).firstCursorPosition().insertText(text);
  };
  put(0, 0, QStringLiteral("Kopf über zwei"));
  put(0, 2, QStringLiteral("Preis"));
  put(1, 0, QStringLiteral("Über zwei Zeilen"));
  put(1, 1, QStringLiteral("Brezel"));
  put(1, 2, QStringLiteral("0,80 €"));
  put(2, 1, QStringLiteral("Brötchen"));
  table->cellAt(2, 2).firstCursorPosition().insertText(QStringLiteral("erste"));
  table->cellAt(2, 2).lastCursorPosition().insertBlock();
  table->cellAt(2, 2).lastCursorPosition().insertText(QStringLiteral("zweite"));
  table->mergeCells(0, 0, 1, 2);
  table->mergeCells(1, 0, 2, 1);
  QTextTableCellFormat shaded;
  shaded.setBackground(QColor(0, 128, 0));
  shaded.setVerticalAlignment(QTextCharFormat::AlignBottom);
  shaded.setBottomBorder(3);
  shaded.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
  shaded.setBottomBorderBrush(QColor(255, 0, 0));
  table->cellAt(1, 1).setFormat(shaded);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("Danach"));

  const QByteArray rtf = writeRtf(document);
  EXPECT_TRUE(rtf.contains("\\cellx1440")) << rtf.constData();  // the fixed column
  EXPECT_TRUE(rtf.contains("\\cellx3368"));                     // 20 % of the text width
  const auto back = roundTrip(document);
  EXPECT_EQ(plainText(*back), plainText(document));
  QTextTable* readTable = firstTable(*back);
  ASSERT_NE(readTable, nullptr);
  ASSERT_EQ(readTable->rows(), 3);
  ASSERT_EQ(readTable->columns(), 3);
  EXPECT_EQ(readTable->cellAt(0, 0).columnSpan(), 2);
  EXPECT_EQ(readTable->cellAt(1, 0).rowSpan(), 2);
  EXPECT_EQ(cellText(*readTable, 0, 0), QStringLiteral("Kopf über zwei"));
  EXPECT_EQ(cellText(*readTable, 1, 0), QStringLiteral("Über zwei Zeilen"));
  EXPECT_EQ(cellText(*readTable, 2, 2), QStringLiteral("erste|zweite"));
  const QTextTableFormat readFormat = readTable->format();
  EXPECT_EQ(readFormat.headerRowCount(), 1);
  EXPECT_DOUBLE_EQ(readFormat.cellPadding(), 4);
  EXPECT_EQ(readFormat.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_DOUBLE_EQ(readFormat.columnWidthConstraints().at(0).rawValue(), 96);
  const QTextTableCellFormat cell = readTable->cellAt(1, 1).format().toTableCellFormat();
  EXPECT_EQ(cell.background().color(), QColor(0, 128, 0));
  EXPECT_EQ(cell.verticalAlignment(), QTextCharFormat::AlignBottom);
  EXPECT_DOUBLE_EQ(cell.bottomBorder(), 3);
  EXPECT_EQ(cell.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Dashed);
  EXPECT_EQ(cell.bottomBorderBrush().color(), QColor(255, 0, 0));
  // A side without a border of its own has the table's.
  EXPECT_DOUBLE_EQ(readTable->cellAt(0, 2).format().toTableCellFormat().topBorder(), 1);
  EXPECT_EQ(blockWith(*back, "Danach").isValid(), true);
  EXPECT_EQ(QTextCursor(blockWith(*back, "Danach")).currentTable(), nullptr);
}

TEST(RtfWriter, ItsTablesHoldOnlyTheColoursTheTextUses) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextTableFormat format;
  format.setBorder(0);  // no border: its colour is nowhere in the text
  format.setBorderBrush(QColor(1, 2, 3));
  QTextTable* table = cursor.insertTable(1, 1, format);
  QTextCharFormat green;
  green.setForeground(QColor(0, 200, 0));
  table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("gr\u00fcn"), green);
  const QByteArray rtf = writeRtf(document);
  EXPECT_FALSE(rtf.contains("\\red1\\green2\\blue3")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("{\\colortbl;\\red0\\green200\\blue0;}"));
  EXPECT_EQ(writeRtf(*read(rtf)), rtf);
}

TEST(RtfWriter, KeepsLinksAndPictures) {
  QTextDocument document;
  QImage image(5, 4, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 255));
  document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild")), image);
  QTextCursor cursor(&document);
  cursor.insertText(QStringLiteral("Siehe "));
  QTextCharFormat link;
  link.setAnchor(true);
  link.setAnchorHref(QStringLiteral("https://example.org/?a=\"b\"&c=\\d"));
  cursor.insertText(QStringLiteral("hier"), link);
  cursor.insertText(QStringLiteral(" und "), QTextCharFormat());
  QTextImageFormat picture;
  picture.setName(QStringLiteral("bild"));
  picture.setWidth(50);
  picture.setHeight(40);
  cursor.insertImage(picture);
  cursor.insertText(QStringLiteral(" Ende"));
  const QByteArray rtf = writeRtf(document);
  EXPECT_TRUE(rtf.contains("\\pngblip")) << rtf.constData();

  const auto back = roundTrip(document);
  EXPECT_EQ(back->toPlainText(), document.toPlainText());
  EXPECT_EQ(charAt(*back, "hier").format.anchorHref(), link.anchorHref());
  EXPECT_FALSE(charAt(*back, "und").format.isAnchor());
  const auto at = charAt(*back, QStringLiteral("\uFFFC"));
  ASSERT_TRUE(at.format.isImageFormat());
  EXPECT_DOUBLE_EQ(at.format.toImageFormat().width(), 50);
  EXPECT_DOUBLE_EQ(at.format.toImageFormat().height(), 40);
  const QImage stored =
      back->resource(QTextDocument::ImageResource, QUrl(at.format.toImageFormat().name())).value<QImage>();
  EXPECT_EQ(stored.size(), QSize(5, 4));
  EXPECT_EQ(stored.pixelColor(2, 2), QColor(0, 0, 255));
}

TEST(RtfWriter, NeverReadsAPictureFromTheFileItsNameGives) {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString path = velmora::testing::tempDir() + QStringLiteral("/geheim.png");
  ASSERT_TRUE(image.save(path));
  for (const QString& name : {path, QUrl::fromLocalFile(path).toString()}) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Bild "));
    QTextImageFormat picture;
    picture.setName(name);
    cursor.insertImage(picture);
    EXPECT_FALSE(writeRtf(document).contains("\\pict")) << name.toStdString();
  }
}

TEST(RtfWriter, WritingWhatItReadGivesTheSameRtf) {
  // The writer's output is a fixed point of reading and writing: nothing one
  // of them does is changed by the other.
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText(QStringLiteral("Grüße "), bold);
  cursor.insertText(QStringLiteral("Жук"), QTextCharFormat());
  cursor.insertList(QTextListFormat::ListDecimal);
  cursor.insertText(QStringLiteral("eins"));
  cursor.insertTable(2, 2);
  cursor.insertText(QStringLiteral("Zelle"));
  const QByteArray first = writeRtf(document);
  EXPECT_EQ(writeRtf(*read(first)), first);
}

}  // namespace
}  // namespace velmora::richtext
