#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <vector>

// An in-memory table of typed columns, kept column by column so that a list
// of 100 000 addresses costs little more than its text: a text column keeps
// its values as UTF-8 in one buffer with an offset and a length per row, the
// other kinds one 64-bit number per row. Rows are appended (all cells null)
// and filled afterwards; a column added later is null in the rows already
// there. Not thread-safe: one thread fills a table, and a table that is
// shown is no longer written (the loader hands over copies).
namespace velmora::grid {

enum class ColumnKind { Text, Integer, Decimal, Currency, Date, Time, DateTime, Boolean };

struct ColumnSpec {
  QString name;
  QString caption;  // the name when empty
  ColumnKind kind = ColumnKind::Text;
  int scale = 0;  // digits after the point of a Decimal column (0..9); a Currency column keeps 4
  int tag = 0;    // the data-field id of a merged column, 0 for the others

  QString title() const { return caption.isEmpty() ? name : caption; }
};

// The number of digits after the point a column of this kind keeps.
int storedScale(const ColumnSpec& spec);

class MemTable {
 public:
  MemTable() = default;
  explicit MemTable(std::vector<ColumnSpec> columns);

  int addColumn(ColumnSpec spec);
  int columnCount() const { return static_cast<int>(columns_.size()); }
  const ColumnSpec& column(int column) const { return columns_[static_cast<std::size_t>(column)].spec; }
  // Case-insensitive; -1 when there is no such column.
  int columnIndex(QStringView name) const;

  int rowCount() const { return rows_; }
  void reserve(int rows);
  // A new row of null cells; returns its index.
  int appendRow();
  // Gives back the spare capacity of the growing buffers (after a load).
  void squeeze();
  // A table of the same columns with the first `count` rows.
  MemTable firstRows(int count) const;
  // A table of the same columns with the rows given, in that order.
  MemTable rowsInOrder(const std::vector<int>& rows) const;

  // Converts the value to the column's kind: text through textToCell rules,
  // numbers rounded to the column's scale. A null or invalid variant (and a
  // value that does not convert) leaves the cell null; false when the value
  // did not convert.
  bool setValue(int row, int column, const QVariant& value);
  void setNull(int row, int column);
  void setText(int row, int column, QStringView text);
  void setInteger(int row, int column, std::int64_t value);
  // Decimal and Currency: the value times 10^storedScale.
  void setScaled(int row, int column, std::int64_t unscaled);
  void setDate(int row, int column, const QDate& date);
  void setTime(int row, int column, const QTime& time);
  void setDateTime(int row, int column, const QDateTime& dateTime);
  void setBoolean(int row, int column, bool value);

  bool isNull(int row, int column) const;
  // Text: QString; Integer: qlonglong; Decimal and Currency: double; Date:
  // QDate; Time: QTime; DateTime: QDateTime (local, as stored); Boolean: bool.
  // Null cells give an invalid QVariant.
  QVariant value(int row, int column) const;
  QString text(int row, int column) const;  // the text of a Text cell ("" when null)
  // The stored number of a non-text cell: the integer, the scaled decimal,
  // the Julian day, the milliseconds of the day or since 0001-01-01 00:00,
  // 0/1. Null cells give kNull.
  std::int64_t number(int row, int column) const;

  static constexpr std::int64_t kNull = INT64_MIN;

 private:
  struct TextCell {
    std::uint32_t offset = 0;
    std::uint32_t length = kNullLength;
  };
  static constexpr std::uint32_t kNullLength = UINT32_MAX;
  struct Column {
    ColumnSpec spec;
    std::vector<std::int64_t> numbers;  // every kind but Text
    std::vector<TextCell> cells;        // Text
    std::vector<char> utf8;             // Text: the values one after another
  };

  Column& at(int column) { return columns_[static_cast<std::size_t>(column)]; }
  const Column& at(int column) const { return columns_[static_cast<std::size_t>(column)]; }

  std::vector<Column> columns_;
  int rows_ = 0;
};

}  // namespace velmora::grid
