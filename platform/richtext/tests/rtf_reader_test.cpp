#include "platform/richtext/rtf_reader.h"

#include "platform/richtext/rich_text.h"
#include "platform/richtext/tests/document_probe.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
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

TEST(RtfReader, ReadsTheTextOfTheBody) {
  struct Case {
    const char* name;
    QByteArray rtf;
    QString text;
  };
  const Case cases[] = {
      {"cp1252 bytes", R"({\rtf1\ansi\ansicpg1252 Gr\'fc\'dfe \'80 \'84x\'93 \'96 \'e4\'f6\'fc\'c4\'d6\'dc})",
       QStringLiteral("Grüße € „x“ – äöüÄÖÜ")},
      {"raw 8-bit bytes",
       "{\\rtf1\\ansi Gr\xfc\xdf"
       "e}",
       QStringLiteral("Grüße")},
      {"undefined cp1252 bytes keep their value", R"({\rtf1\ansi a\'81\'9db})", QStringLiteral("a\u0081\u009Db")},
      {"\\u with its fallback", R"({\rtf1\ansi K\u246\'f6ln \u1046?uk})", QStringLiteral("Köln Жuk")},
      {"\\uc2 skips two", R"({\rtf1\ansi\uc2 \u1046??x})", QStringLiteral("Жx")},
      {"\\uc0 skips none", R"({\rtf1\ansi\uc0 \u1046 x})", QStringLiteral("Жx")},
      {"negative \\u", R"({\rtf1\ansi \u-4064?})", QString(QChar(0xF020))},
      {"\\uc is scoped to its group", R"({\rtf1\ansi{\uc2 \u1046??}\u1046?x})", QStringLiteral("ЖЖx")},
      {"surrogate pair", R"({\rtf1\ansi \u-10179?\u-8704?})", QString::fromUtf8("\xF0\x9F\x98\x80")},
      {"font code page",
       R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1 \'c6\'f3\'ea\f0 \'e4})",
       QStringLiteral("Жукä")},
      {"document code page", R"({\rtf1\ansi\ansicpg1251 \'c6})", QStringLiteral("Ж")},
      {"escaped characters", R"({\rtf1 \{a\}\\b})", QStringLiteral("{a}\\b")},
      {"special characters", R"({\rtf1 a\tab b\~c\emdash d\endash e\lquote f\rquote\ldblquote g\rdblquote\bullet})",
       QStringLiteral("a\tb c—d–e‘f’“g”•")},
      {"line ends in the source are no text", "{\\rtf1 ab\r\ncd\nef}", QStringLiteral("abcdef")},
      {"a backslash before a line end is a paragraph", "{\\rtf1 ab\\\ncd}", QStringLiteral("ab\ncd")},
      {"\\line", R"({\rtf1 eins\line zwei})", QStringLiteral("eins\nzwei")},
      {"paragraphs", R"({\rtf1 eins\par zwei\par})", QStringLiteral("eins\nzwei")},
      {"unknown destination skipped", R"({\rtf1 a{\*\unbekannt geheim{\b mehr}}b})", QStringLiteral("ab")},
      {"header, footer, notes, info skipped",
       R"({\rtf1{\info{\title Titel}{\author A}}{\header Kopf}{\footer Fu\'df}a{\footnote Note}{\*\annotation x}b})",
       QStringLiteral("ab")},
      {"stylesheet and generator skipped", R"({\rtf1{\stylesheet{\s0 Normal;}}{\*\generator X;}Text})",
       QStringLiteral("Text")},
      {"unknown control words are ignored", R"({\rtf1 a\unbekannt42 b\foo c})", QStringLiteral("abc")},
      {"binary data skipped with its braces", "{\\rtf1 a{\\*\\blob\\bin4 }{\\}}b}", QStringLiteral("ab")},
      {"field result", R"({\rtf1 Seite {\field{\*\fldinst PAGE}{\fldrslt 3}}})", QStringLiteral("Seite 3")},
      {"upr reads the Unicode part", R"({\rtf1 {\upr{ab}{\*\ud{cd}}}})", QStringLiteral("cd")},
      {"hidden text", R"({\rtf1 a{\v versteckt}b})", QStringLiteral("ab")},
      {"list text for old readers skipped", R"({\rtf1{\listtext 1.\tab}Eins})", QStringLiteral("Eins")},
      {"text after the document ignored", R"({\rtf1 drin}draussen)", QStringLiteral("drin")},
      {"groups left open are closed", R"({\rtf1 a{\b fett{\i mehr)", QStringLiteral("afettmehr")},
      {"a stray closing brace ends the document", R"({\rtf1 a}}b)", QStringLiteral("a")},
      {"leading blanks", "  \r\n{\\rtf1 x}", QStringLiteral("x")},
      {"control characters are no text", "{\\rtf1 a\\'01\\'1fb}", QStringLiteral("ab")},
      {"lone backslash at the end", "{\\rtf1 a\\", QStringLiteral("a")},
      {"empty", R"({\rtf1})", QString()},
  };
  for (const Case& c : cases) {
    const auto document = read(c.rtf);
    EXPECT_EQ(plainText(*document), c.text) << c.name;
  }
}

TEST(RtfReader, DeepNestingNeitherCrashesNorLosesText) {
  QByteArray rtf = "{\\rtf1 a";
  rtf += QByteArray(100000, '{');
  rtf += "tief";
  rtf += QByteArray(100000, '}');
  rtf += "b}";
  const auto document = read(rtf);
  EXPECT_EQ(plainText(*document), QStringLiteral("atiefb"));
}

TEST(RtfReader, RefusesTextThatIsNoRtf) {
  for (const QByteArray& input : {QByteArray("Hallo"), QByteArray(), QByteArray("{\\rtfx}"), QByteArray("{\\rtff}"),
                                  QByteArray("<html>{\\rtf1}")}) {
    const RtfReadResult result = readRtf(input);
    EXPECT_EQ(result.document, nullptr) << input.constData();
    ASSERT_TRUE(result.error.has_value()) << input.constData();
    EXPECT_EQ(result.error->offset, 0);
    EXPECT_TRUE(result.error->message.contains(QStringLiteral("kein RTF"))) << result.error->message.toStdString();
  }
  QTextDocument document;
  document.setPlainText(QStringLiteral("bleibt"));
  EXPECT_TRUE(readRtfInto("kein rtf", document).has_value());
  EXPECT_EQ(document.toPlainText(), QStringLiteral("bleibt"));
}

TEST(RtfReader, ReadsCharacterFormats) {
  const auto document =
      read(R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}{\f2\'01\'02 Courier New ;}}
{\colortbl;\red192\green0\blue0;\red0\green0\blue255;}
normal {\b fett} {\i kursiv} {\ul unter} {\uldash gestrichelt} {\strike durch} {\cf1 rot} {\cb2 blau}
{\fs36 gross} {\f1 arial} {\super hoch} {\sub tief} {\b\i beides\b0  nurkursiv} {\b\plain schlicht}
{\caps versal} {\f2 steuer} {\ul\ulnone ohne}})");
  struct Case {
    const char* word;
    bool bold, italic, underline, strike;
  };
  const Case cases[] = {
      {"normal", false, false, false, false},   {"fett", true, false, false, false},
      {"kursiv", false, true, false, false},    {"unter", false, false, true, false},
      {"durch", false, false, false, true},     {"beides", true, true, false, false},
      {"nurkursiv", false, true, false, false}, {"schlicht", false, false, false, false},
      {"ohne", false, false, false, false},
  };
  for (const Case& c : cases) {
    const auto at = charAt(*document, QString::fromLatin1(c.word));
    ASSERT_TRUE(at.found) << c.word;
    EXPECT_EQ(at.format.fontWeight() == QFont::Bold, c.bold) << c.word;
    EXPECT_EQ(at.format.fontItalic(), c.italic) << c.word;
    EXPECT_EQ(at.format.fontUnderline(), c.underline) << c.word;
    EXPECT_EQ(at.format.fontStrikeOut(), c.strike) << c.word;
  }
  EXPECT_EQ(charAt(*document, "gestrichelt").format.underlineStyle(), QTextCharFormat::DashUnderline);
  EXPECT_EQ(charAt(*document, "rot").format.foreground().color(), QColor(192, 0, 0));
  EXPECT_EQ(charAt(*document, "normal").format.foreground().style(), Qt::NoBrush);  // automatic colour
  EXPECT_EQ(charAt(*document, "blau").format.background().color(), QColor(0, 0, 255));
  EXPECT_DOUBLE_EQ(charAt(*document, "gross").format.fontPointSize(), 18);
  EXPECT_DOUBLE_EQ(charAt(*document, "normal").format.fontPointSize(), 12);
  EXPECT_EQ(charAt(*document, "arial").format.fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_EQ(charAt(*document, "steuer").format.fontFamilies().toStringList(), QStringList{"Courier New"});
  EXPECT_EQ(charAt(*document, "normal").format.fontFamilies().toStringList(), QStringList{"Times New Roman"});
  EXPECT_EQ(document->defaultFont().families().value(0), QStringLiteral("Times New Roman"));
  EXPECT_EQ(charAt(*document, "hoch").format.verticalAlignment(), QTextCharFormat::AlignSuperScript);
  EXPECT_EQ(charAt(*document, "tief").format.verticalAlignment(), QTextCharFormat::AlignSubScript);
  EXPECT_EQ(charAt(*document, "versal").format.fontCapitalization(), QFont::AllUppercase);
}

TEST(RtfReader, ReadsParagraphFormats) {
  const auto document = read(R"({\rtf1
{\pard\qc Mitte\par}
{\pard\qr Rechts\par}
{\pard\qj Block\par}
{\pard\li1440\ri720\fi-360\sb240\sa120 Einzug\par}
{\pard\sl360\slmult1 Anderthalb\par}
{\pard\sl-300\slmult0 Genau\par}
{\pard\tqr\tx4320\tx1440 Tabs\par}
\pard\qc Wieder\par
\pard Zurueck\par})");
  EXPECT_EQ(blockWith(*document, "Mitte").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(blockWith(*document, "Rechts").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(blockWith(*document, "Block").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
  EXPECT_EQ(blockWith(*document, "Wieder").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(blockWith(*document, "Zurueck").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  const QTextBlockFormat indent = blockWith(*document, "Einzug").blockFormat();
  EXPECT_DOUBLE_EQ(indent.leftMargin(), 96);  // 1440 twips are an inch
  EXPECT_DOUBLE_EQ(indent.rightMargin(), 48);
  EXPECT_DOUBLE_EQ(indent.textIndent(), -24);
  EXPECT_DOUBLE_EQ(indent.topMargin(), 16);
  EXPECT_DOUBLE_EQ(indent.bottomMargin(), 8);
  const QTextBlockFormat multiple = blockWith(*document, "Anderthalb").blockFormat();
  EXPECT_EQ(multiple.lineHeightType(), QTextBlockFormat::ProportionalHeight);
  EXPECT_DOUBLE_EQ(multiple.lineHeight(), 150);
  const QTextBlockFormat exact = blockWith(*document, "Genau").blockFormat();
  EXPECT_EQ(exact.lineHeightType(), QTextBlockFormat::FixedHeight);
  EXPECT_DOUBLE_EQ(exact.lineHeight(), 20);
  const QList<QTextOption::Tab> tabs = blockWith(*document, "Tabs").blockFormat().tabPositions();
  ASSERT_EQ(tabs.size(), 2);
  EXPECT_EQ(tabs.at(0).type, QTextOption::RightTab);
  EXPECT_DOUBLE_EQ(tabs.at(0).position, 288);
  EXPECT_EQ(tabs.at(1).type, QTextOption::LeftTab);
}

TEST(RtfReader, ReadsPageBreaks) {
  const auto document = read(R"({\rtf1 Eins\par\page Zwei\par Drei\page Vier\par
\pard\pagebb Fuenf\par\pard Sechs\sect\sbknone Sieben\sect\sbkpage Acht\par})");
  const auto breaksBefore = [&](const char* text) {
    return blockWith(*document, QString::fromLatin1(text)).blockFormat().pageBreakPolicy() ==
           QTextFormat::PageBreak_AlwaysBefore;
  };
  EXPECT_FALSE(breaksBefore("Eins"));
  EXPECT_TRUE(breaksBefore("Zwei"));
  EXPECT_FALSE(breaksBefore("Drei"));
  EXPECT_TRUE(breaksBefore("Vier"));  // \page inside a paragraph ends it
  EXPECT_TRUE(breaksBefore("Fuenf"));
  EXPECT_FALSE(breaksBefore("Sechs"));
  EXPECT_FALSE(breaksBefore("Sieben"));  // the section starts without a break
  EXPECT_TRUE(breaksBefore("Acht"));
  EXPECT_EQ(plainText(*document), QStringLiteral("Eins\nZwei\nDrei\nVier\nFuenf\nSechs\nSieben\nAcht"));
}

TEST(RtfReader, ReadsListsOfTheListTable) {
  const auto document = read(R"({\rtf1{\*\listtable
{\list{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}}{\listlevel\levelnfc23{\leveltext\'01o;}}\listid10}
{\list{\listlevel\levelnfc0{\leveltext\'03(\'00);}}{\listlevel\levelnfc4{\leveltext\'02\'01.;}}\listid20}
{\list{\listlevel\levelnfc255{\leveltext\'00;}}\listid30}}
{\*\listoverridetable{\listoverride\listid10\ls1}{\listoverride\listid20\ls2}{\listoverride\listid30\ls3}}
\pard\ls1\ilvl0 Punkt A\par\ls1\ilvl1 Unterpunkt\par\ls1\ilvl0 Punkt B\par
\pard Zwischen\par
\pard\ls2 Nummer eins\par\ls2 Nummer zwei\par\ls2\ilvl1 Buchstabe\par
\pard\ls3 Ohne Nummer\par\pard\ls99 Unbekannte Liste\par})");
  const QTextList* bullets = blockWith(*document, "Punkt A").textList();
  ASSERT_NE(bullets, nullptr);
  EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(blockWith(*document, "Punkt B").textList(), bullets);
  const QTextList* nested = blockWith(*document, "Unterpunkt").textList();
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->format().style(), QTextListFormat::ListCircle);
  EXPECT_EQ(nested->format().indent(), 2);
  EXPECT_EQ(blockWith(*document, "Zwischen").textList(), nullptr);
  const QTextList* numbers = blockWith(*document, "Nummer eins").textList();
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
  EXPECT_EQ(numbers->format().numberPrefix(), QStringLiteral("("));
  EXPECT_EQ(numbers->format().numberSuffix(), QStringLiteral(")"));
  EXPECT_EQ(blockWith(*document, "Buchstabe").textList()->format().style(), QTextListFormat::ListLowerAlpha);
  EXPECT_EQ(blockWith(*document, "Ohne Nummer").textList(), nullptr);
  EXPECT_EQ(blockWith(*document, "Unbekannte Liste").textList(), nullptr);
  EXPECT_EQ(plainText(*document), QStringLiteral("• Punkt A\n• Unterpunkt\n• Punkt B\nZwischen\n(1) Nummer eins\n"
                                                 "(2) Nummer zwei\na. Buchstabe\nOhne Nummer\nUnbekannte Liste"));
}

TEST(RtfReader, ReadsOldStyleParagraphNumbering) {
  const auto document = read(R"({\rtf1
{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta \'0e.}}Eins\par
{\pntext 2.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}Zwei\par
\pard Pause\par
{\*\pn\pnlvlblt{\pntxtb\'b7}}Punkt\par})");
  const QTextList* numbers = blockWith(*document, "Eins").textList();
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(blockWith(*document, "Zwei").textList(), numbers);
  EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
  EXPECT_EQ(blockWith(*document, "Pause").textList(), nullptr);
  ASSERT_NE(blockWith(*document, "Punkt").textList(), nullptr);
  EXPECT_EQ(blockWith(*document, "Punkt").textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(plainText(*document), QStringLiteral("1. Eins\n2. Zwei\nPause\n• Punkt"));
}

TEST(RtfReader, ReadsTables) {
  const auto document = read(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue0;}
Davor\par
\trowd\trgaph108\trhdr\clbrdrt\brdrs\brdrw30\brdrcf1\clbrdrb\brdrdb\brdrw15\clcbpat2\cellx1440\clvertalc\cellx4320
\pard\intbl Name\cell Ort\par zweite Zeile\cell\row
\trowd\trgaph108\clvmgf\cellx1440\cellx4320\pard\intbl M\'fcller\cell N\'fcrnberg\cell\row
\trowd\trgaph108\clvmrg\cellx1440\cellx4320\pard\intbl\cell F\'fcrth\par\cell\row
\trowd\clmgf\cellx1440\clmrg\cellx4320\pard\intbl Breit\cell\cell\row
\pard Danach\par})");
  QTextTable* table = firstTable(*document);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rows(), 4);
  ASSERT_EQ(table->columns(), 2);
  EXPECT_EQ(cellText(*table, 0, 0), QStringLiteral("Name"));
  EXPECT_EQ(cellText(*table, 0, 1), QStringLiteral("Ort|zweite Zeile"));
  EXPECT_EQ(cellText(*table, 1, 0), QStringLiteral("Müller"));
  EXPECT_EQ(table->cellAt(2, 0).row(), 1);  // merged into the cell above
  EXPECT_EQ(table->cellAt(1, 0).rowSpan(), 2);
  EXPECT_EQ(cellText(*table, 2, 1), QStringLiteral("Fürth|"));  // \cell ends an empty paragraph too
  EXPECT_EQ(table->cellAt(3, 0).columnSpan(), 2);
  EXPECT_EQ(cellText(*table, 3, 0), QStringLiteral("Breit"));

  const QTextTableFormat format = table->format();
  ASSERT_EQ(format.columnWidthConstraints().size(), 2);
  EXPECT_DOUBLE_EQ(format.columnWidthConstraints().at(0).rawValue(), 96);
  EXPECT_DOUBLE_EQ(format.columnWidthConstraints().at(1).rawValue(), 192);
  EXPECT_EQ(format.headerRowCount(), 1);
  EXPECT_DOUBLE_EQ(format.cellPadding(), 7.2);
  const QTextTableCellFormat first = table->cellAt(0, 0).format().toTableCellFormat();
  EXPECT_DOUBLE_EQ(first.topBorder(), 2);
  EXPECT_EQ(first.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
  EXPECT_EQ(first.topBorderBrush().color(), QColor(255, 0, 0));
  EXPECT_EQ(first.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
  EXPECT_EQ(first.background().color(), QColor(0, 128, 0));
  EXPECT_EQ(table->cellAt(0, 1).format().toTableCellFormat().verticalAlignment(), QTextCharFormat::AlignMiddle);

  EXPECT_EQ(plainText(*document),
            QStringLiteral("Davor\nName\tOrt zweite Zeile\nMüller\tNürnberg\n\tFürth \nBreit\t\nDanach"));
}

TEST(RtfReader, RowsWithOtherEdgesShareTheColumnsTheyHaveInCommon) {
  // The second row has a cell over the first two columns of the first.
  const auto document = read(R"({\rtf1
\trowd\cellx1000\cellx2000\cellx3000\pard\intbl a\cell b\cell c\cell\row
\trowd\cellx2010\cellx3000\pard\intbl breit\cell d\cell\row})");
  QTextTable* table = firstTable(*document);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columns(), 3);
  EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);
  EXPECT_EQ(cellText(*table, 1, 2), QStringLiteral("d"));
}

TEST(RtfReader, KeepsTheTextOfACellUnderAMergeAndNoColumnWithoutAnEdge) {
  // The second row's merge reaches over both cells of the first: "b" lies
  // under it, and no cell starts at the edge between the columns any more.
  const auto document = read(R"({\rtf1
\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row
\trowd\clvmrg\cellx2000\pard\intbl\cell\row})");
  QTextTable* table = firstTable(*document);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columns(), 1);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 2);
  EXPECT_EQ(cellText(*table, 0, 0), QStringLiteral("a|b"));
  EXPECT_DOUBLE_EQ(table->format().columnWidthConstraints().value(0).rawValue(), 2000 / 15.0);
}

TEST(RtfReader, ReadsATableWhoseEdgesLieFarOut) {
  // Edges at the ends of the number range: no overflow of the edge
  // arithmetic (the sanitizer build sees one), and the text of every cell kept.
  const auto document = read(R"({\rtf1
\trowd\trleft-2147483648\cellx2147483647\cellx100\pard\intbl a\cell b\cell c\cell\row})");
  QTextTable* table = firstTable(*document);
  ASSERT_NE(table, nullptr);
  // The cells beyond the last edge are no wider than a twip: one column.
  EXPECT_EQ(table->columns(), 1);
  EXPECT_EQ(cellText(*table, 0, 0), QStringLiteral("a|b|c"));
  for (const QTextLength& width : table->format().columnWidthConstraints()) EXPECT_GT(width.rawValue(), 0);
}

TEST(RtfReader, ReadsHyperlinks) {
  const auto document =
      read(R"({\rtf1 Siehe {\field{\*\fldinst{HYPERLINK "https://example.org/a b" }}{\fldrslt{\ul Seite}}} und 
{\field{\*\fldinst HYPERLINK "datei.html" \\l "Marke"}{\fldrslt Marke}} und {\field{\*\fldinst HYPERLINK "https://exam\'01ple.org/x\tab"}{\fldrslt Steuer}} und {\field{\*\fldinst DATE}{\fldrslt heute}}.})");
  const auto link = charAt(*document, "Seite");
  EXPECT_TRUE(link.format.isAnchor());
  EXPECT_EQ(link.format.anchorHref(), QStringLiteral("https://example.org/a b"));
  EXPECT_TRUE(link.format.fontUnderline());
  EXPECT_EQ(charAt(*document, "Marke").format.anchorHref(), QStringLiteral("datei.html#Marke"));
  EXPECT_EQ(charAt(*document, "Steuer").format.anchorHref(), QStringLiteral("https://example.org/x"));
  EXPECT_FALSE(charAt(*document, "heute").format.isAnchor());
  EXPECT_FALSE(charAt(*document, "und").format.isAnchor());
  EXPECT_EQ(plainText(*document), QStringLiteral("Siehe Seite und Marke und Steuer und heute."));
}

QByteArray encodedPicture(const char* format) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toHex();
}

TEST(RtfReader, ReadsPngAndJpegPictures) {
  const QByteArray rtf = "{\\rtf1 A{\\*\\shppict{\\pict\\pngblip\\picw4\\pich3\\picwgoal900\\pichgoal450\r\n" +
                         encodedPicture("PNG") +
                         "}}{\\nonshppict{\\pict\\wmetafile8 0102}}B{\\pict\\jpegblip\\picscalex200 " +
                         encodedPicture("JPEG") + "}C{\\pict\\wmetafile8 0102}{\\pict\\pngblip 00ff}D}";
  const auto document = read(rtf);
  EXPECT_EQ(document->toPlainText(), QStringLiteral("A\uFFFCB\uFFFCCD"));  // no picture for what is no PNG or JPEG
  const auto png = charAt(*document, QStringLiteral("\uFFFC"));
  ASSERT_TRUE(png.format.isImageFormat());
  const QTextImageFormat pngFormat = png.format.toImageFormat();
  EXPECT_DOUBLE_EQ(pngFormat.width(), 60);
  EXPECT_DOUBLE_EQ(pngFormat.height(), 30);
  const QImage stored = document->resource(QTextDocument::ImageResource, QUrl(pngFormat.name())).value<QImage>();
  EXPECT_EQ(stored.size(), QSize(4, 3));
  EXPECT_EQ(stored.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(plainText(*document), QStringLiteral("ABCD"));
}

}  // namespace
}  // namespace velmora::richtext
