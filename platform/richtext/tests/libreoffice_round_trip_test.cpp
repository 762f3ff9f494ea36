// RTF written by LibreOffice (tests/data, see its README) read into a
// document, written back, and our RTF read by LibreOffice again.
#include "platform/richtext/rich_text.h"
#include "platform/richtext/rtf_writer.h"
#include "platform/richtext/tests/document_probe.h"
#include "platform/richtext/tests/office_converter.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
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

QString dataFile(const QString& name) {
  return velmora::testing::sourceDir() + QStringLiteral("/platform/richtext/tests/data/") + name;
}

QByteArray data(const QString& name) {
  const QByteArray bytes = velmora::testing::readFile(dataFile(name));
  EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
  return bytes;
}

const QString kFeaturesText = QStringLiteral(
    "Grüße aus Köln: Äpfel, Öl, Übermaß – 5 € „zitiert“ ß\n"
    "fett kursiv unterstrichen durchgestrichen rot groß Serif\n"
    "zentriert\nrechts\neingerückt\n"
    "• Punkt eins\n• Punkt zwei\n1. Erstens\n2. Zweitens\n3. Drittens\n"
    "Name\tOrt\nMüller\tNürnberg\n"
    "Vor dem Umbruch\nNach dem Umbruch\n"
    "Zeile eins\nZeile zwei\n"
    "Siehe die Seite.\n"
    "Kyrillisch: Жук, Griechisch: Ωμέγα");

const QString kTablesText = QStringLiteral(
    "Angebot für Bäckerei Groß\n"
    "Überschrift über zwei Spalten\t\tPreis\n"
    "Gebäck\tBrezel\t0,80 €\n"
    "\tBrötchen\t0,40 €\n"
    "1. Stufe eins\n1. Stufe zwei\n2. Wieder eins\n"
    "Bild: ");

// What LibreOffice wrote for features.html, and what we keep of it when we
// write it again: checked on the document read from either.
void expectFeatures(const QTextDocument& document) {
  EXPECT_EQ(plainText(document), kFeaturesText);
  EXPECT_EQ(charAt(document, "fett").format.fontWeight(), QFont::Bold);
  EXPECT_NE(charAt(document, "kursiv").format.fontWeight(), QFont::Bold);
  EXPECT_TRUE(charAt(document, "kursiv").format.fontItalic());
  EXPECT_TRUE(charAt(document, "unterstrichen").format.fontUnderline());
  EXPECT_TRUE(charAt(document, "durchgestrichen").format.fontStrikeOut());
  EXPECT_EQ(charAt(document, "rot").format.foreground().color(), QColor(0xc0, 0, 0));
  EXPECT_DOUBLE_EQ(charAt(document, "groß").format.fontPointSize(), 18);
  EXPECT_DOUBLE_EQ(charAt(document, "Serif").format.fontPointSize(), 12);
  EXPECT_EQ(charAt(document, "Serif").format.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(blockWith(document, "zentriert").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(blockWith(document, "rechts").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_DOUBLE_EQ(blockWith(document, "eingerückt").blockFormat().leftMargin(), 1134 / 15.0);  // 2 cm

  const QTextList* bullets = blockWith(document, "Punkt eins").textList();
  ASSERT_NE(bullets, nullptr);
  EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(bullets->count(), 2);
  const QTextList* numbers = blockWith(document, "Erstens").textList();
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
  EXPECT_EQ(numbers->count(), 3);

  QTextTable* table = firstTable(document);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  EXPECT_EQ(cellText(*table, 1, 1), QStringLiteral("Nürnberg"));
  const QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
  EXPECT_DOUBLE_EQ(cell.topBorder(), 1);
  EXPECT_EQ(cell.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);

  EXPECT_EQ(blockWith(document, "Nach dem Umbruch").blockFormat().pageBreakPolicy(),
            QTextFormat::PageBreak_AlwaysBefore);
  EXPECT_EQ(blockWith(document, "Vor dem Umbruch").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
  EXPECT_EQ(blockWith(document, "Zeile eins").text(), QStringLiteral("Zeile eins\u2028Zeile zwei"));
  EXPECT_EQ(charAt(document, "die Seite").format.anchorHref(), QStringLiteral("https://example.org/seite"));
}

void expectTables(const QTextDocument& document) {
  EXPECT_EQ(plainText(document), kTablesText);
  QTextTable* table = firstTable(document);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 3);
  EXPECT_EQ(table->columns(), 3);
  EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
  EXPECT_EQ(table->cellAt(1, 0).rowSpan(), 2);
  EXPECT_EQ(cellText(*table, 0, 2), QStringLiteral("Preis"));
  const QTextList* outer = blockWith(document, "Stufe eins").textList();
  const QTextList* inner = blockWith(document, "Stufe zwei").textList();
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(blockWith(document, "Wieder eins").textList(), outer);
  EXPECT_EQ(inner->format().indent(), outer->format().indent() + 1);
  const auto picture = charAt(document, QStringLiteral("\uFFFC"));
  ASSERT_TRUE(picture.format.isImageFormat());
  EXPECT_DOUBLE_EQ(picture.format.toImageFormat().width(), 40);
  EXPECT_DOUBLE_EQ(picture.format.toImageFormat().height(), 30);
  const QImage image =
      document.resource(QTextDocument::ImageResource, QUrl(picture.format.toImageFormat().name())).value<QImage>();
  EXPECT_EQ(image.size(), QSize(4, 3));
  EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
}

TEST(LibreOfficeRtf, ReadsWhatLibreOfficeWrote) {
  expectFeatures(*read(data("features.rtf")));
  expectTables(*read(data("tables.rtf")));
}

TEST(LibreOfficeRtf, KeepsWhatItReadWhenWritingItAgain) {
  expectFeatures(*read(writeRtf(*read(data("features.rtf")))));
  expectTables(*read(writeRtf(*read(data("tables.rtf")))));
}

QString readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("(missing %1)").arg(path);
  return QString::fromUtf8(file.readAll());
}

TEST(LibreOfficeRtf, LibreOfficeReadsOurRtfAsItReadsItsOwn) {
  testing::OfficeConverter office;
  if (!office.available()) GTEST_SKIP() << office.reason().toStdString();
  QTemporaryDir folder(velmora::testing::tempDir() + QStringLiteral("/office-XXXXXX"));
  ASSERT_TRUE(folder.isValid());
  QStringList files;
  for (const QString& name : {QStringLiteral("features"), QStringLiteral("tables")}) {
    const QString theirs = folder.filePath(QStringLiteral("lo-") + name + QStringLiteral(".rtf"));
    const QString ours = folder.filePath(QStringLiteral("our-") + name + QStringLiteral(".rtf"));
    ASSERT_TRUE(QFile::copy(dataFile(name + QStringLiteral(".rtf")), theirs));
    QFile out(ours);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(writeRtf(*read(data(name + QStringLiteral(".rtf")))));
    out.close();
    files << theirs << ours;
  }
  const QString text = folder.filePath(QStringLiteral("text"));
  const QString html = folder.filePath(QStringLiteral("html"));
  ASSERT_EQ(office.convert(files, QStringLiteral("txt:Text (encoded):UTF8"), text), QString());
  ASSERT_EQ(office.convert({files.at(1), files.at(3)}, QStringLiteral("html:HTML (StarWriter)"), html), QString());

  // The same text, paragraph by paragraph, list numbers and table cells included.
  for (const QString& name : {QStringLiteral("features"), QStringLiteral("tables")}) {
    const QString theirs = readText(text + QStringLiteral("/lo-") + name + QStringLiteral(".txt"));
    EXPECT_TRUE(theirs.contains(QStringLiteral("Grüße")) || theirs.contains(QStringLiteral("Bäckerei")))
        << name.toStdString();
    EXPECT_EQ(readText(text + QStringLiteral("/our-") + name + QStringLiteral(".txt")), theirs) << name.toStdString();
  }
  // The formats, as LibreOffice writes them in HTML.
  const QString features = readText(html + QStringLiteral("/our-features.html"));
  for (const char* mark : {"<b>fett</b>", "<i>kursiv</i>", "<u>unterstrichen</u>", "color=\"#c00000\"", "<ul>", "<ol>",
                           "align=\"center\"", "page-break-before: always", "<a href=\"https://example.org/seite\""}) {
    EXPECT_TRUE(features.contains(QLatin1String(mark))) << mark;
  }
  const QString tables = readText(html + QStringLiteral("/our-tables.html"));
  for (const char* mark : {"colspan=\"2\"", "rowspan=\"2\"", "<img ", "width=\"40\" height=\"30\""}) {
    EXPECT_TRUE(tables.contains(QLatin1String(mark))) << mark;
  }
}

}  // namespace
}  // namespace velmora::richtext
