#pragma once

#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_view.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Exports of what a grid shows: its visible columns in view order (with
// their captions as the first row) and its rows in view order (filtered,
// sorted, groups expanded). Each export is a function of the table and the
// chosen rows and columns alone.
namespace velmora::grid {

struct ExportSelection {
  const MemTable* table = nullptr;
  std::vector<int> columns;
  std::vector<int> rows;
};

// The visible columns and the rows of a view, as the grid shows them.
ExportSelection exportSelectionOf(const MemTable& table, const TableViewDefinition& view);

// An HTML page in UTF-8 with one table; values HTML-escaped.
QByteArray exportHtml(const ExportSelection& selection);
// An XML document in UTF-8: <table><columns><column name="..">Caption</column>...
// </columns><row><cell column="..">value</cell>...</row>...</table>. Numbers
// are written with a point, dates as 2024-01-31, date-times as
// 2024-01-31T13:45:00; characters XML does not allow are left out.
QByteArray exportXml(const ExportSelection& selection);
// ";"-separated text in code page 1252, lines ended by CR LF: every value in
// double quotes, a quote inside a value doubled; values as the grid shows them.
QByteArray exportText(const ExportSelection& selection);
// An XLSX workbook with one sheet: captions in bold, numbers as numbers,
// dates and date-times as Excel dates with a German format, Booleans as
// Booleans, text as text. False with a message when the file could not be
// written.
bool exportXlsx(const ExportSelection& selection, const QString& path, QString* error = nullptr);

enum class ExportFormat { Excel, Html, Xml, Text };
// Writes the export of that format to the file; false with a message when
// it could not be written.
bool exportToFile(ExportFormat format, const ExportSelection& selection, const QString& path, QString* error = nullptr);

}  // namespace velmora::grid
