#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <variant>

// One value going into or coming out of the database. The kind says what it
// holds; conversions between kinds are explicit and raise DatabaseError when
// the value does not fit the asked kind. Text is QString inside the program;
// the statement layer turns it into the bytes of the connection's character
// set. A BLOB SUB_TYPE TEXT column reads as String, a binary BLOB (and an
// OCTETS column) as Bytes.
namespace velmora::db {

// An exact decimal: unscaled / 10^scale (scale = digits after the point).
struct Decimal {
  std::int64_t unscaled = 0;
  int scale = 0;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

class Value {
 public:
  enum class Kind { Null, Integer, Double, Decimal, String, Bytes, Date, Time, Timestamp, Boolean };

  Value() = default;  // null
  Value(int v) : data_(std::int64_t{v}) {}
  Value(long v) : data_(std::int64_t{v}) {}
  Value(long long v) : data_(std::int64_t{v}) {}  // qint64
  Value(double v) : data_(v) {}
  Value(Decimal v) : data_(v) {}
  Value(bool v) : data_(v) {}
  Value(const QString& v) : data_(v) {}
  Value(QString&& v) : data_(std::move(v)) {}
  Value(const char* utf8) : data_(QString::fromUtf8(utf8)) {}
  Value(const QByteArray& bytes) : data_(bytes) {}  // binary: BLOB or OCTETS
  Value(const QDate& v);
  Value(const QTime& v);
  Value(const QDateTime& v);

  static Value decimal(std::int64_t unscaled, int scale) { return Value(Decimal{unscaled, scale}); }
  // QVariant in both directions, for item models and data-aware controls. An
  // invalid or null variant is Null; an unsupported variant type raises.
  static Value fromVariant(const QVariant& v);
  QVariant toVariant() const;

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isNull() const { return kind() == Kind::Null; }

  // Conversions. Numbers convert among themselves (a Decimal or Double to an
  // integer only when it has no fraction) and from their decimal text; a
  // String converts to the other kinds by parsing ISO forms (2024-01-31,
  // 13:45:00, 2024-01-31T13:45:00) or "1"/"0"/"true"/"false". Null gives 0,
  // an empty string or an invalid date/time.
  std::int64_t toInt64() const;
  int toInt() const;
  double toDouble() const;
  Decimal toDecimal() const;
  bool toBool() const;
  QString toString() const;    // text of any kind; Bytes as Latin-1
  QByteArray toBytes() const;  // Bytes as they are; text of the others as UTF-8
  QDate toDate() const;
  QTime toTime() const;
  QDateTime toDateTime() const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  struct DateValue {
    QDate v;
    friend bool operator==(const DateValue&, const DateValue&) = default;
  };
  struct TimeValue {
    QTime v;
    friend bool operator==(const TimeValue&, const TimeValue&) = default;
  };
  struct TimestampValue {
    QDateTime v;
    friend bool operator==(const TimestampValue&, const TimestampValue&) = default;
  };
  // The order of the alternatives is the order of Kind.
  std::variant<std::monostate, std::int64_t, double, Decimal, QString, QByteArray, DateValue, TimeValue, TimestampValue,
               bool>
      data_;
};

// The name of a kind, for messages ("Integer", "String", ...).
QString kindName(Value::Kind kind);

}  // namespace velmora::db
