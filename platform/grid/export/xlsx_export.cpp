/*
 * Writes a selection as an Excel workbook with one sheet: captions in the first row, then one row
 * for each selected table row, with the cell type and number format chosen by column kind. A row
 * count that does not fit is refused before a workbook exists. After that the first failed write
 * is remembered while the loops go on, and the workbook is closed in either case before the result
 * is reported.
 */
#include "platform/grid/export/table_export.h"

#include <QFile>

#include <xlsxwriter.h>

namespace velmora::grid {

namespace {

// Excel keeps at most 32 767 characters in a cell and 1 048 576 rows.
constexpr qsizetype kMaxCellText = 32767;
// One less than the sheet can hold, because the captions take the first row.
constexpr int kMaxRows = 1048575;

// An invalid date gives year, month and day 0, which the library takes as a time without a date.
// Milliseconds go into the fraction of the seconds: 5 s and 250 ms become 5.25.
lxw_datetime excelDateTime(const QDate& date, const QTime& time) {
  lxw_datetime dt{};
  dt.year = date.isValid() ? date.year() : 0;
  dt.month = date.isValid() ? date.month() : 0;
  dt.day = date.isValid() ? date.day() : 0;
  dt.hour = time.hour();
  dt.min = time.minute();
  dt.sec = time.second() + time.msec() / 1000.0;
  return dt;
}

}  // namespace

bool exportXlsx(const ExportSelection& s, const QString& path, QString* error) {
  const MemTable& table = *s.table;
  // Returns false so that callers can write return fail(...). The error pointer may be null, and
  // it is left untouched on success.
  auto fail = [error](const QString& message) {
    if (error) *error = message;
    return false;
  };
  if (static_cast<long long>(s.rows.size()) > kMaxRows)
    return fail(QStringLiteral("Die Liste hat mehr Zeilen, als eine Excel-Tabelle aufnimmt."));
  const QByteArray fileName = QFile::encodeName(path);
  lxw_workbook* workbook = workbook_new(fileName.constData());
  if (workbook == nullptr) return fail(QStringLiteral("Die Datei kann nicht angelegt werden: ") + path);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Liste");
  // The sheet and the formats belong to the workbook and are freed with it, so none is released
  // here.
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  lxw_format* date = workbook_add_format(workbook);
  format_set_num_format(date, "dd.mm.yyyy");
  lxw_format* time = workbook_add_format(workbook);
  format_set_num_format(time, "hh:mm");
  lxw_format* dateTime = workbook_add_format(workbook);
  format_set_num_format(dateTime, "dd.mm.yyyy hh:mm");
  lxw_format* currency = workbook_add_format(workbook);
  format_set_num_format(currency, "#,##0.00");

  lxw_error status = LXW_NO_ERROR;
  // Keeps the first error; a later success or failure does not replace it.
  auto keep = [&status](lxw_error result) {
    if (status == LXW_NO_ERROR) status = result;
  };
  for (std::size_t c = 0; c < s.columns.size(); ++c) {
    // Shortened before the conversion: the limit counts characters, not bytes, and a cut in the
    // UTF-8 bytes could split an umlaut.
    const QByteArray caption = table.column(s.columns[c]).title().left(kMaxCellText).toUtf8();
    keep(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), caption.constData(), bold));
  }
  for (std::size_t r = 0; r < s.rows.size(); ++r) {
    const int row = s.rows[r];
    // The place in the sheet follows the order of the selection, not the table index: with rows 4,
    // 3, 2, table row 4 comes right below the captions.
    const auto at = static_cast<lxw_row_t>(r + 1);
    for (std::size_t c = 0; c < s.columns.size(); ++c) {
      const int column = s.columns[c];
      const auto col = static_cast<lxw_col_t>(c);
      // A null cell is not written at all, so it is missing from the sheet rather than being 0 or
      // an empty text.
      if (table.isNull(row, column)) continue;
      const QVariant value = table.value(row, column);
      switch (table.column(column).kind) {
        case ColumnKind::Text: {
          const QString text = value.toString();
          if (text.isEmpty()) break;
          const QByteArray utf8 = text.left(kMaxCellText).toUtf8();
          keep(worksheet_write_string(sheet, at, col, utf8.constData(), nullptr));
          break;
        }
        case ColumnKind::Integer:
        case ColumnKind::Decimal: keep(worksheet_write_number(sheet, at, col, value.toDouble(), nullptr)); break;
        case ColumnKind::Currency: keep(worksheet_write_number(sheet, at, col, value.toDouble(), currency)); break;
        case ColumnKind::Date: {
          // Midnight is given explicitly, because an invalid QTime reports -1 for its hour.
          lxw_datetime dt = excelDateTime(value.toDate(), QTime(0, 0));
          keep(worksheet_write_datetime(sheet, at, col, &dt, date));
          break;
        }
        case ColumnKind::Time: {
          // Without a date only the fraction of the day is stored, such as 0.75 for 18:00.
          lxw_datetime dt = excelDateTime(QDate(), value.toTime());
          keep(worksheet_write_datetime(sheet, at, col, &dt, time));
          break;
        }
        case ColumnKind::DateTime: {
          const QDateTime v = value.toDateTime();
          lxw_datetime dt = excelDateTime(v.date(), v.time());
          keep(worksheet_write_datetime(sheet, at, col, &dt, dateTime));
          break;
        }
        case ColumnKind::Boolean: keep(worksheet_write_boolean(sheet, at, col, value.toBool() ? 1 : 0, nullptr)); break;
      }
    }
  }
  // Must run even after a failed write, because it also frees the workbook.
  const lxw_error closed = workbook_close(workbook);
  if (status != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(status)));
  if (closed != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(closed)) + QStringLiteral(": ") + path);
  return true;
}

}  // namespace velmora::grid
