/*
 * Holds each cell as a 64-bit number or as a slice of its column's UTF-8 buffer, and converts
 * between these forms and Qt values. setValue reads a variant by the column's kind and passes the
 * result to a typed setter, which writes the stored form; value and text go the other way.
 * addColumn and appendRow keep the per-row vector of each column at rows_ entries. Row and column
 * numbers are used as indexes without a check, so callers must pass existing ones.
 */
#include "platform/grid/memtable/mem_table.h"

#include "platform/grid/memtable/cell_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace velmora::grid {

namespace {

// Callers pass a storedScale, at most 9, so the result stays far inside 64 bits.
std::int64_t powerOfTen(int exponent) {
  std::int64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

// Rounds half away from zero: 2.5 at scale 0 gives 3, and 12.5 at scale 4 gives 125000.
std::optional<std::int64_t> scaledFromDouble(double value, int scale) {
  const double scaled = std::round(value * static_cast<double>(powerOfTen(scale)));
  // Converting a double outside the 64-bit range to an integer is undefined in C++, so NaN,
  // infinities and values near the limit are refused before the cast.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(scaled);
}

bool isTextVariant(const QVariant& value) {
  return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

}  // namespace

// The one place that settles a column's scale; writing and reading must both use it, or a stored
// number would change its value. A Decimal scale of 12 counts as 9, and a negative one as 0.
int storedScale(const ColumnSpec& spec) {
  switch (spec.kind) {
    case ColumnKind::Currency: return 4;
    case ColumnKind::Decimal: return std::clamp(spec.scale, 0, 9);
    default: return 0;
  }
}

MemTable::MemTable(std::vector<ColumnSpec> columns) {
  for (auto& spec : columns) addColumn(std::move(spec));
}

// Fills the new column with nulls for the rows already there, so that it lines up with the others.
// The vector of columns may move its elements here, so a reference obtained from column() must not
// be kept across this call.
int MemTable::addColumn(ColumnSpec spec) {
  Column column;
  column.spec = std::move(spec);
  if (column.spec.kind == ColumnKind::Text)
    column.cells.resize(static_cast<std::size_t>(rows_));
  else
    column.numbers.assign(static_cast<std::size_t>(rows_), kNull);
  columns_.push_back(std::move(column));
  return columnCount() - 1;
}

// When several columns share a name, the first one is found.
int MemTable::columnIndex(QStringView name) const {
  for (int i = 0; i < columnCount(); ++i)
    if (QStringView(column(i).name).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Reserves the per-row entries of the present columns only; the text buffers still grow as values
// arrive.
void MemTable::reserve(int rows) {
  for (auto& column : columns_) {
    if (column.spec.kind == ColumnKind::Text)
      column.cells.reserve(static_cast<std::size_t>(rows));
    else
      column.numbers.reserve(static_cast<std::size_t>(rows));
  }
}

int MemTable::appendRow() {
  for (auto& column : columns_) {
    if (column.spec.kind == ColumnKind::Text)
      column.cells.emplace_back();
    else
      column.numbers.push_back(kNull);
  }
  return rows_++;
}

void MemTable::squeeze() {
  for (auto& column : columns_) {
    column.cells.shrink_to_fit();
    column.numbers.shrink_to_fit();
    column.utf8.shrink_to_fit();
  }
}

// Text is written anew through setText, so unused bytes in the source buffers are not carried
// over. The count is clamped: -1 gives an empty table, and 100 on a table of 10 rows gives all 10.
MemTable MemTable::firstRows(int count) const {
  MemTable copy;
  for (const auto& column : columns_) copy.addColumn(column.spec);
  count = std::clamp(count, 0, rows_);
  copy.reserve(count);
  for (int row = 0; row < count; ++row) {
    copy.appendRow();
    for (int c = 0; c < columnCount(); ++c) {
      if (column(c).kind == ColumnKind::Text) {
        if (!isNull(row, c)) copy.setText(row, c, text(row, c));
      } else {
        // The stored number is copied as it is, which carries nulls along as kNull.
        copy.at(c).numbers[static_cast<std::size_t>(row)] = at(c).numbers[static_cast<std::size_t>(row)];
      }
    }
  }
  return copy;
}

// The row numbers may repeat or leave rows out, but each must exist in this table. The copy is
// filled column by column, not through appendRow.
MemTable MemTable::rowsInOrder(const std::vector<int>& rows) const {
  MemTable copy;
  for (const auto& column : columns_) copy.addColumn(column.spec);
  // Set after the columns are added: with rows_ already raised, addColumn would create null cells
  // and the values pushed below would land behind them.
  copy.rows_ = static_cast<int>(rows.size());
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const Column& from = columns_[c];
    Column& to = copy.columns_[c];
    if (from.spec.kind == ColumnKind::Text) {
      to.utf8.reserve(from.utf8.size());
      to.cells.reserve(rows.size());
      for (const int row : rows) {
        const TextCell cell = from.cells[static_cast<std::size_t>(row)];
        if (cell.length == kNullLength) {
          to.cells.push_back(TextCell{});
          continue;
        }
        // The offset is the buffer's size before the bytes are inserted, so this line has to come
        // before the insert.
        to.cells.push_back(TextCell{static_cast<std::uint32_t>(to.utf8.size()), cell.length});
        to.utf8.insert(to.utf8.end(), from.utf8.begin() + cell.offset, from.utf8.begin() + cell.offset + cell.length);
      }
    } else {
      to.numbers.reserve(rows.size());
      for (const int row : rows) to.numbers.push_back(from.numbers[static_cast<std::size_t>(row)]);
    }
  }
  return copy;
}

// Each case writes only when its conversion succeeded; a failure falls through to the setNull at
// the end, so the old value does not survive a failed write. mergeColumnByKey relies on the false
// result to list unreadable values.
bool MemTable::setValue(int row, int c, const QVariant& value) {
  if (!value.isValid() || value.isNull()) {
    setNull(row, c);
    return true;
  }
  const ColumnSpec& spec = column(c);
  const bool isText = isTextVariant(value);
  const QString asText = isText ? value.toString() : QString();
  bool ok = true;
  switch (spec.kind) {
    case ColumnKind::Text: setText(row, c, value.toString()); return true;
    case ColumnKind::Integer: {
      const qlonglong number = isText ? asText.trimmed().toLongLong(&ok) : value.toLongLong(&ok);
      if (ok) setInteger(row, c, number);
      break;
    }
    case ColumnKind::Decimal:
    case ColumnKind::Currency: {
      const auto scaled = isText ? parseScaledDecimal(asText, storedScale(spec))
                                 : scaledFromDouble(value.toDouble(&ok), storedScale(spec));
      ok = ok && scaled.has_value();
      if (ok) setScaled(row, c, *scaled);
      break;
    }
    case ColumnKind::Date: {
      const QDate date = isText ? parseDateText(asText) : value.toDate();
      ok = date.isValid();
      if (ok) setDate(row, c, date);
      break;
    }
    case ColumnKind::Time: {
      const QTime time = isText ? parseTimeText(asText) : value.toTime();
      ok = time.isValid();
      if (ok) setTime(row, c, time);
      break;
    }
    case ColumnKind::DateTime: {
      // A plain date becomes midnight of that day, as parseDateTimeText does for a date without a
      // time.
      const QDateTime dateTime = isText                               ? parseDateTimeText(asText)
                                 : value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0))
                                                                      : value.toDateTime();
      ok = dateTime.isValid();
      if (ok) setDateTime(row, c, dateTime);
      break;
    }
    case ColumnKind::Boolean: {
      const auto flag = isText ? parseBooleanText(asText) : std::optional<bool>(value.toBool());
      ok = flag.has_value();
      if (ok) setBoolean(row, c, *flag);
      break;
    }
  }
  if (!ok) setNull(row, c);
  return ok;
}

// A text cell loses its offset too, so the next setText appends instead of reusing the old bytes.
void MemTable::setNull(int row, int c) {
  Column& column = at(c);
  if (column.spec.kind == ColumnKind::Text)
    column.cells[static_cast<std::size_t>(row)] = TextCell{};
  else
    column.numbers[static_cast<std::size_t>(row)] = kNull;
}

void MemTable::setText(int row, int c, QStringView text) {
  Column& column = at(c);
  if (column.spec.kind != ColumnKind::Text) {
    // No endless loop with setValue, which calls setText for Text columns only.
    setValue(row, c, text.toString());
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  // Offsets and lengths have 32 bits, and kNullLength is reserved as the null mark. The test runs
  // before anything is written, so the cell keeps its value when this throws.
  if (column.utf8.size() + static_cast<std::size_t>(utf8.size()) >= kNullLength)
    throw std::length_error("MemTable: text column exceeds 4 GiB");
  TextCell& cell = column.cells[static_cast<std::size_t>(row)];
  // A value no longer than the one it replaces is written over it; a longer
  // one goes to the end (the old bytes stay unused until the table goes).
  if (cell.length != kNullLength && static_cast<std::uint32_t>(utf8.size()) <= cell.length) {
    std::copy(utf8.cbegin(), utf8.cend(), column.utf8.begin() + cell.offset);
  } else {
    cell.offset = static_cast<std::uint32_t>(column.utf8.size());
    column.utf8.insert(column.utf8.end(), utf8.cbegin(), utf8.cend());
  }
  // The length is also the room for later overwriting: "Anna" written over "Peter" leaves 4 bytes,
  // so a second "Peter" goes to the end.
  cell.length = static_cast<std::uint32_t>(utf8.size());
}

// The typed setters below do not look at the column's kind: the column must not be Text, and the
// number must already be in that kind's stored form.
void MemTable::setInteger(int row, int c, std::int64_t value) { at(c).numbers[static_cast<std::size_t>(row)] = value; }
// Stores the number unchanged, which is why mergeColumnByKey can also use it to put 0 into an
// Integer column.
void MemTable::setScaled(int row, int c, std::int64_t unscaled) {
  at(c).numbers[static_cast<std::size_t>(row)] = unscaled;
}
void MemTable::setDate(int row, int c, const QDate& date) {
  at(c).numbers[static_cast<std::size_t>(row)] = date.isValid() ? date.toJulianDay() : kNull;
}
void MemTable::setTime(int row, int c, const QTime& time) {
  at(c).numbers[static_cast<std::size_t>(row)] = time.isValid() ? time.msecsSinceStartOfDay() : kNull;
}
void MemTable::setDateTime(int row, int c, const QDateTime& dateTime) {
  at(c).numbers[static_cast<std::size_t>(row)] = dateTime.isValid() ? dateTimeToStored(dateTime) : kNull;
}
void MemTable::setBoolean(int row, int c, bool value) { at(c).numbers[static_cast<std::size_t>(row)] = value ? 1 : 0; }

bool MemTable::isNull(int row, int c) const {
  const Column& column = at(c);
  if (column.spec.kind == ColumnKind::Text) return column.cells[static_cast<std::size_t>(row)].length == kNullLength;
  return column.numbers[static_cast<std::size_t>(row)] == kNull;
}

// Null and empty text both give an empty string here; isNull tells them apart. Other kinds are
// converted through value.
QString MemTable::text(int row, int c) const {
  const Column& column = at(c);
  if (column.spec.kind != ColumnKind::Text) return value(row, c).toString();
  const TextCell& cell = column.cells[static_cast<std::size_t>(row)];
  if (cell.length == kNullLength || cell.length == 0) return {};
  return QString::fromUtf8(column.utf8.data() + cell.offset, cell.length);
}

// A Text column gives kNull even when the cell holds text, so callers may ask before they look at
// the kind.
std::int64_t MemTable::number(int row, int c) const {
  const Column& column = at(c);
  return column.spec.kind == ColumnKind::Text ? kNull : column.numbers[static_cast<std::size_t>(row)];
}

QVariant MemTable::value(int row, int c) const {
  if (isNull(row, c)) return {};
  const ColumnSpec& spec = column(c);
  const std::int64_t n = number(row, c);
  switch (spec.kind) {
    case ColumnKind::Text: return text(row, c);
    case ColumnKind::Integer: return QVariant::fromValue<qlonglong>(n);
    case ColumnKind::Decimal:
    // 123450 at scale 2 gives 1234.5; code that needs the exact decimal takes number instead.
    case ColumnKind::Currency: return static_cast<double>(n) / static_cast<double>(powerOfTen(storedScale(spec)));
    case ColumnKind::Date: return QDate::fromJulianDay(n);
    case ColumnKind::Time: return QTime::fromMSecsSinceStartOfDay(static_cast<int>(n));
    case ColumnKind::DateTime: return storedToDateTime(n);
    case ColumnKind::Boolean: return n != 0;
  }
  return {};
}

}  // namespace velmora::grid
