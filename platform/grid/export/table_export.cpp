#include "platform/grid/export/table_export.h"

#include "platform/grid/memtable/cell_text.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace velmora::grid {

namespace {

// XML 1.0 allows tab, line feed, carriage return and the characters from
// U+0020 on, surrogate pairs included, but not U+FFFE and U+FFFF.
QString xmlSafe(const QString& text) {
  QString safe;
  safe.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u != 0xFFFE && u != 0xFFFF)) safe.append(c);
  }
  return safe;
}

QString xmlValue(const MemTable& table, int row, int column) {
  if (table.isNull(row, column)) return {};
  switch (table.column(column).kind) {
    case ColumnKind::Decimal:
    case ColumnKind::Currency:
      return QString::number(table.value(row, column).toDouble(), 'f', storedScale(table.column(column)));
    case ColumnKind::Date: return table.value(row, column).toDate().toString(Qt::ISODate);
    case ColumnKind::Time: return table.value(row, column).toTime().toString(Qt::ISODate);
    case ColumnKind::DateTime: return table.value(row, column).toDateTime().toString(Qt::ISODate);
    case ColumnKind::Boolean:
      return table.value(row, column).toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: return table.value(row, column).toString();
  }
}

bool isNumberKind(ColumnKind kind) {
  return kind == ColumnKind::Integer || kind == ColumnKind::Decimal || kind == ColumnKind::Currency;
}

QString quoted(const QString& value) {
  QString doubled = value;
  doubled.replace(u'"', QStringLiteral("\"\""));
  return u'"' + doubled + u'"';
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  if (error) *error = file.errorString();
  return false;
}

}  // namespace

ExportSelection exportSelectionOf(const MemTable& table, const TableViewDefinition& view) {
  return ExportSelection{&table, visibleColumns(view), computeViewRows(table, view).rows};
}

QByteArray exportHtml(const ExportSelection& s) {
  const MemTable& table = *s.table;
  QString html = QStringLiteral(
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Liste</title>\n</head>\n<body>\n"
      "<table border=\"1\">\n<tr>");
  for (const int column : s.columns)
    html += QStringLiteral("<th>") + table.column(column).title().toHtmlEscaped() + QStringLiteral("</th>");
  html += QStringLiteral("</tr>\n");
  for (const int row : s.rows) {
    html += QStringLiteral("<tr>");
    for (const int column : s.columns) {
      const bool number = isNumberKind(table.column(column).kind);
      html += (number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
              cellDisplayText(table, row, column).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
              QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table>\n</body>\n</html>\n");
  return html.toUtf8();
}

QByteArray exportXml(const ExportSelection& s) {
  const MemTable& table = *s.table;
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("table"));
  xml.writeStartElement(QStringLiteral("columns"));
  for (const int column : s.columns) {
    xml.writeStartElement(QStringLiteral("column"));
    xml.writeAttribute(QStringLiteral("name"), xmlSafe(table.column(column).name));
    xml.writeCharacters(xmlSafe(table.column(column).title()));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  for (const int row : s.rows) {
    xml.writeStartElement(QStringLiteral("row"));
    for (const int column : s.columns) {
      xml.writeStartElement(QStringLiteral("cell"));
      xml.writeAttribute(QStringLiteral("column"), xmlSafe(table.column(column).name));
      xml.writeCharacters(xmlSafe(xmlValue(table, row, column)));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

QByteArray exportText(const ExportSelection& s) {
  const MemTable& table = *s.table;
  QString text;
  auto line = [&text](const QStringList& values) { text += values.join(u';') + QStringLiteral("\r\n"); };
  QStringList captions;
  for (const int column : s.columns) captions.append(quoted(table.column(column).title()));
  line(captions);
  for (const int row : s.rows) {
    QStringList values;
    for (const int column : s.columns) values.append(quoted(cellDisplayText(table, row, column)));
    line(values);
  }
  return text::toCp1252(text);
}

bool exportToFile(ExportFormat format, const ExportSelection& selection, const QString& path, QString* error) {
  switch (format) {
    case ExportFormat::Excel: return exportXlsx(selection, path, error);
    case ExportFormat::Html: return writeFile(path, exportHtml(selection), error);
    case ExportFormat::Xml: return writeFile(path, exportXml(selection), error);
    case ExportFormat::Text: return writeFile(path, exportText(selection), error);
  }
  return false;
}

}  // namespace velmora::grid
