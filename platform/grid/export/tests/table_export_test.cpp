/*
 * Runs the text, HTML, XML and XLSX exports over one small table and checks what arrives in the
 * output. The fixture builds the table and a selection of all its columns and both rows anew for
 * each test; the selection points to the table, so a change made before the export shows in the
 * result. Text formats are compared as strings, while the XLSX file is written to a temporary
 * folder and read back cell by cell. The last test starts one step earlier, with the view from
 * which a selection is made.
 */
#include "platform/grid/export/table_export.h"

#include "platform/text/cp1252.h"
#include "testsupport/qt_printers.h"
#include "xlsx_cells.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace velmora::grid {
namespace {

using velmora::grid::testing::readXlsxCells;

// Values that break careless exports: separators, quotes, a line break,
// umlauts, an apostrophe and markup; and one row of every other kind.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table = MemTable({{QStringLiteral("FIRMA"), QStringLiteral("Firma"), ColumnKind::Text},
                      {QStringLiteral("ANZAHL"), QStringLiteral("Anzahl"), ColumnKind::Integer},
                      {QStringLiteral("UMSATZ"), QStringLiteral("Umsatz"), ColumnKind::Currency},
                      {QStringLiteral("SEIT"), QStringLiteral("Kunde seit"), ColumnKind::Date},
                      {QStringLiteral("GEAENDERT"), QStringLiteral("Geändert"), ColumnKind::DateTime},
                      {QStringLiteral("AKTIV"), QStringLiteral("Aktiv"), ColumnKind::Boolean}});
    // Row a fills all six columns; row b further down gets only a text. Its other five cells stay
    // null, which is how the tests see what each format makes of an empty cell.
    const int a = table.appendRow();
    table.setText(a, 0, kTricky);
    table.setInteger(a, 1, 42);
    // The amount goes in as text with a decimal comma and comes out in three forms: 1.234,50 in
    // the text export, 1234.5000 in XML and 1234.5 in XLSX.
    table.setValue(a, 2, QStringLiteral("1234,5"));
    table.setDate(a, 3, QDate(2024, 2, 29));
    table.setDateTime(a, 4, QDateTime(QDate(2024, 2, 29), QTime(18, 0)));
    table.setBoolean(a, 5, true);
    const int b = table.appendRow();
    table.setText(b, 0, QStringLiteral("O'Brien <b>&</b>"));
    // Columns and rows are indexes into the table. A row appended later is not part of this
    // selection.
    selection = ExportSelection{&table, {0, 1, 2, 3, 4, 5}, {0, 1}};
  }

  const QString kTricky = QStringLiteral("Müller; \"Söhne\"\nKöln");
  MemTable table;
  ExportSelection selection;
  // Each test has its own folder, removed with its files when the fixture is destroyed.
  QTemporaryDir dir;
};

TEST_F(ExportTest, TextIsCp1252WithEveryValueQuotedAndQuotesDoubled) {
  const QByteArray bytes = exportText(selection);
  // Checks the raw byte, since the decoded comparison below does not show how the ü was stored;
  // UTF-8 would take two bytes. The escape ends before the l, which is no hexadecimal digit.
  EXPECT_TRUE(bytes.contains(QByteArray("M\xfcller")));  // ü as one cp1252 byte
  // Records end in CR LF, but the break inside the first cell stays a single LF within its quotes.
  // Null cells still appear as a pair of quotes, so each record keeps six values.
  EXPECT_EQ(text::fromCp1252(bytes),
            QStringLiteral(
                "\"Firma\";\"Anzahl\";\"Umsatz\";\"Kunde seit\";\"Geändert\";\"Aktiv\"\r\n"
                "\"Müller; \"\"Söhne\"\"\nKöln\";\"42\";\"1.234,50\";\"29.02.2024\";\"29.02.2024 18:00\";\"Ja\"\r\n"
                "\"O'Brien <b>&</b>\";\"\";\"\";\"\";\"\";\"\"\r\n"));
}

TEST_F(ExportTest, HtmlIsUtf8AndEscaped) {
  const QString html = QString::fromUtf8(exportHtml(selection));
  EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
  EXPECT_TRUE(html.contains(QStringLiteral("<td>Müller; &quot;Söhne&quot;<br>Köln</td>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<td>O'Brien &lt;b&gt;&amp;&lt;/b&gt;</td>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<th>Geändert</th>")));
  // Also rules out a bold tag in the page's own markup, not just one that slipped through from the
  // cell.
  EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
}

TEST_F(ExportTest, XmlIsWellFormedAndGivesTheValuesBack) {
  // Replaces the O'Brien text of row 1. The control character is expected to be dropped and the
  // text around it joined: Steuerzeichen.
  table.setText(1, 0, QStringLiteral("Steuer\x01zeichen"));  // not allowed in XML 1.0
  QXmlStreamReader xml(exportXml(selection));
  QStringList cells;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"cell") {
      const QString column = xml.attributes().value(QLatin1StringView("column")).toString();
      // readElementText resolves the entities and moves on to the end of the cell element, so the
      // loop continues behind it.
      cells.append(column + u'=' + xml.readElementText());
    }
  }
  // The loop also ends on a parse error, so this check comes before the list is compared;
  // otherwise a broken document would only show up as missing cells.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(cells, (QStringList{QStringLiteral("FIRMA=") + kTricky, "ANZAHL=42", "UMSATZ=1234.5000", "SEIT=2024-02-29",
                                "GEAENDERT=2024-02-29T18:00:00", "AKTIV=true", "FIRMA=Steuerzeichen",
                                "ANZAHL=", "UMSATZ=", "SEIT=", "GEAENDERT=", "AKTIV="}));
}

TEST_F(ExportTest, XlsxKeepsTextNumbersDatesAndBooleans) {
  const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
  QString error;
  ASSERT_TRUE(exportXlsx(selection, path, &error)) << error.toStdString();
  const auto cells = readXlsxCells(path);
  ASSERT_FALSE(cells.isEmpty());
  // Sheet row 1 holds the captions, so table row 0 is found in row 2. The time 18:00 adds 18 / 24
  // = 0.75 to the day number 45351.
  const struct {
    const char* ref;
    const char* type;
    QString value;
    const char* format;
  } expected[] = {
      {"A1", "s", QStringLiteral("Firma"), ""},
      {"E1", "s", QStringLiteral("Geändert"), ""},
      {"A2", "s", kTricky, ""},
      {"B2", "n", QStringLiteral("42"), ""},
      {"C2", "n", QStringLiteral("1234.5"), "#,##0.00"},
      {"D2", "n", QStringLiteral("45351"), "dd.mm.yyyy"},  // Excel's day number of 29.02.2024
      {"E2", "n", QStringLiteral("45351.75"), "dd.mm.yyyy hh:mm"},
      {"F2", "b", QStringLiteral("1"), ""},
      {"A3", "s", QStringLiteral("O'Brien <b>&</b>"), ""},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.ref);
    // Stops at a missing cell; the lookup in the constant hash would otherwise yield a default
    // cell and three misleading mismatches.
    ASSERT_TRUE(cells.contains(QString::fromLatin1(e.ref)));
    const auto& cell = cells[QString::fromLatin1(e.ref)];
    EXPECT_EQ(cell.type, QString::fromLatin1(e.type));
    EXPECT_EQ(cell.value, e.value);
    EXPECT_EQ(cell.format, QString::fromLatin1(e.format));
  }
  EXPECT_FALSE(cells.contains(QStringLiteral("B3")));  // empty cells stay empty
}

TEST_F(ExportTest, XlsxIntoAFolderThatDoesNotExistFailsWithAMessage) {
  QString error;
  // The subfolder is never created, so the file cannot be written.
  EXPECT_FALSE(exportXlsx(selection, dir.filePath(QStringLiteral("fehlt/liste.xlsx")), &error));
  EXPECT_FALSE(error.isEmpty());
  // Only the return value is checked here, because error still holds the message of the call
  // before.
  EXPECT_FALSE(exportToFile(ExportFormat::Text, selection, dir.filePath(QStringLiteral("fehlt/liste.txt")), &error));
}

TEST_F(ExportTest, SelectionFollowsTheViewsColumnsAndRows) {
  // The new rows get the indexes 2, 3 and 4 and the texts Zeile 0 to Zeile 2.
  for (int i = 0; i < 3; ++i) table.setText(table.appendRow(), 0, QStringLiteral("Zeile %1").arg(i));
  TableViewDefinition view = defaultViewOf(table);
  std::swap(view.columns[0], view.columns[2]);  // Umsatz first
  view.columns[1].visible = false;              // Anzahl hidden
  // Column 0 in the filter and the sort is the table's Firma, not the first column of the view,
  // which is now Umsatz. The filter keeps rows 2, 3 and 4, and descending order turns them into 4,
  // 3, 2.
  view.filter = {FilterJoin::And, {{0, FilterOperator::BeginsWith, QStringLiteral("Zeile")}}};
  view.sort = {{0, Qt::DescendingOrder}};
  const ExportSelection chosen = exportSelectionOf(table, view);
  EXPECT_EQ(chosen.columns, (std::vector<int>{2, 0, 3, 4, 5}));
  EXPECT_EQ(chosen.rows, (std::vector<int>{4, 3, 2}));
  const QString text = text::fromCp1252(exportText(chosen));
  EXPECT_TRUE(text.startsWith(QStringLiteral("\"Umsatz\";\"Firma\";\"Kunde seit\"")));
}

}  // namespace
}  // namespace velmora::grid
