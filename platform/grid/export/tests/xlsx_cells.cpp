/*
 * Turns the first sheet of an XLSX file into a hash of cells that tests can compare directly.
 * Three XML parts are taken from the ZIP file: the sheet, the styles and the shared strings. The
 * last two become lists whose positions are the indexes used in the sheet, so they are built
 * before the sheet is walked and its indexes replaced by texts and format codes.
 */
#include "xlsx_cells.h"

#include "zip_reader.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace velmora::grid::testing {

namespace {

// One si element is one string, even when it is split into several t runs, which are joined here.
// An empty si is appended too, since a skipped one would shift the index of all later strings.
QStringList sharedStrings(const QByteArray& xml) {
  QStringList strings;
  QXmlStreamReader reader(xml);
  QString current;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == u"si") current.clear();
    if (reader.isStartElement() && reader.name() == u"t") current += reader.readElementText();
    if (reader.isEndElement() && reader.name() == u"si") strings.append(current);
  }
  return strings;
}

// The number format of each cell style (xf) by its index.
QStringList styleFormats(const QByteArray& xml) {
  // Formats 0 and 14 are built in and need no numFmt element, so they are entered by hand. An
  // identifier found nowhere gives an empty format.
  QHash<int, QString> formats{{0, QString()}, {14, QStringLiteral("m/d/yyyy")}};
  QStringList byStyle;
  QXmlStreamReader reader(xml);
  bool inCellXfs = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == u"numFmt")
      formats.insert(reader.attributes().value(QLatin1StringView("numFmtId")).toInt(),
                     reader.attributes().value(QLatin1StringView("formatCode")).toString());
    // Elements named xf also occur in cellStyleXfs. A cell's style index counts only those in
    // cellXfs, so the others must not enter the list.
    if (reader.isStartElement() && reader.name() == u"cellXfs") inCellXfs = true;
    if (reader.isEndElement() && reader.name() == u"cellXfs") inCellXfs = false;
    if (inCellXfs && reader.isStartElement() && reader.name() == u"xf")
      byStyle.append(formats.value(reader.attributes().value(QLatin1StringView("numFmtId")).toInt()));
  }
  return byStyle;
}

}  // namespace

QHash<QString, XlsxCell> readXlsxCells(const QString& path) {
  QHash<QString, XlsxCell> cells;
  const auto sheet = readZipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
  const auto styles = readZipMember(path, QStringLiteral("xl/styles.xml"));
  if (!sheet || !styles) return cells;
  // A workbook without text cells may lack this part, so its absence just gives an empty list.
  const QStringList strings =
      sharedStrings(readZipMember(path, QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
  const QStringList formats = styleFormats(*styles);
  QXmlStreamReader reader(*sheet);
  QString ref;
  XlsxCell cell;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == u"c") {
      ref = reader.attributes().value(QLatin1StringView("r")).toString();
      // A cell without an s attribute converts to 0 and so gets the first style.
      cell = XlsxCell{reader.attributes().value(QLatin1StringView("t")).toString(), QString(),
                      formats.value(reader.attributes().value(QLatin1StringView("s")).toInt())};
      // The t attribute may be left out for numbers.
      if (cell.type.isEmpty()) cell.type = QStringLiteral("n");
    } else if (reader.isStartElement() && reader.name() == u"v") {
      cell.value = reader.readElementText();
      // For text cells v holds an index: 3 stands for the fourth shared string. An index outside
      // the list gives an empty text.
      if (cell.type == u"s") cell.value = strings.value(cell.value.toInt());
    } else if (reader.isEndElement() && reader.name() == u"c") {
      cells.insert(ref, cell);
    }
  }
  return cells;
}

}  // namespace velmora::grid::testing
