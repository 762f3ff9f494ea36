#include "platform/db/value.h"

#include "platform/db/database_error.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::db {

namespace {

std::int64_t pow10(int n) {
  std::int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

[[noreturn]] void cannotConvert(const Value& v, Value::Kind to) {
  throw DatabaseError(QStringLiteral("Der Wert \"%1\" (%2) kann nicht in den Typ %3 umgewandelt werden.")
                          .arg(v.kind() == Value::Kind::Bytes ? QStringLiteral("<binär>") : v.toString(),
                               kindName(v.kind()), kindName(to)));
}

// Exact decimal text ("-12.3400") of unscaled / 10^scale.
QString decimalText(const Decimal& d) {
  if (d.scale <= 0) return QString::number(d.unscaled * pow10(-d.scale));
  const bool negative = d.unscaled < 0;
  // The magnitude as unsigned, so that the smallest int64 works too.
  const std::uint64_t magnitude =
      negative ? std::uint64_t(0) - static_cast<std::uint64_t>(d.unscaled) : static_cast<std::uint64_t>(d.unscaled);
  QString digits = QString::number(magnitude).rightJustified(d.scale + 1, u'0');
  digits.insert(digits.size() - d.scale, u'.');
  return negative ? u'-' + digits : digits;
}

// Parses "[-]digits[.digits]" exactly.
bool parseDecimal(const QString& text, Decimal& out) {
  const QString s = text.trimmed();
  if (s.isEmpty()) return false;
  const qsizetype point = s.indexOf(u'.');
  QString digits = s;
  int scale = 0;
  if (point >= 0) {
    digits.remove(point, 1);
    scale = int(s.size() - point - 1);
  }
  bool ok = false;
  const qlonglong unscaled = digits.toLongLong(&ok);
  if (!ok || scale > 18) return false;
  out = Decimal{unscaled, scale};
  return true;
}

}  // namespace

Value::Value(const QDate& v) { data_ = v.isValid() ? decltype(data_)(DateValue{v}) : decltype(data_)(); }
Value::Value(const QTime& v) { data_ = v.isValid() ? decltype(data_)(TimeValue{v}) : decltype(data_)(); }
Value::Value(const QDateTime& v) { data_ = v.isValid() ? decltype(data_)(TimestampValue{v}) : decltype(data_)(); }

QString kindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Null: return QStringLiteral("Null");
    case Value::Kind::Integer: return QStringLiteral("Integer");
    case Value::Kind::Double: return QStringLiteral("Double");
    case Value::Kind::Decimal: return QStringLiteral("Decimal");
    case Value::Kind::String: return QStringLiteral("String");
    case Value::Kind::Bytes: return QStringLiteral("Bytes");
    case Value::Kind::Date: return QStringLiteral("Date");
    case Value::Kind::Time: return QStringLiteral("Time");
    case Value::Kind::Timestamp: return QStringLiteral("Timestamp");
    case Value::Kind::Boolean: return QStringLiteral("Boolean");
  }
  return {};
}

std::int64_t Value::toInt64() const {
  switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return std::get<std::int64_t>(data_);
    case Kind::Boolean: return std::get<bool>(data_) ? 1 : 0;
    case Kind::Double: {
      const double d = std::get<double>(data_);
      if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
      break;
    }
    case Kind::Decimal: {
      const Decimal d = std::get<Decimal>(data_);
      if (d.scale <= 0) return d.unscaled * pow10(-d.scale);
      if (d.unscaled % pow10(d.scale) == 0) return d.unscaled / pow10(d.scale);
      break;
    }
    case Kind::String: {
      bool ok = false;
      const qlonglong v = std::get<QString>(data_).trimmed().toLongLong(&ok);
      if (ok) return v;
      Decimal d;
      if (parseDecimal(std::get<QString>(data_), d)) return Value(d).toInt64();
      break;
    }
    default: break;
  }
  cannotConvert(*this, Kind::Integer);
}

int Value::toInt() const {
  const std::int64_t v = toInt64();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) cannotConvert(*this, Kind::Integer);
  return static_cast<int>(v);
}

double Value::toDouble() const {
  switch (kind()) {
    case Kind::Null: return 0.0;
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
    case Kind::Boolean: return std::get<bool>(data_) ? 1.0 : 0.0;
    case Kind::Double: return std::get<double>(data_);
    case Kind::Decimal: {
      const Decimal d = std::get<Decimal>(data_);
      return d.scale >= 0 ? double(d.unscaled) / double(pow10(d.scale)) : double(d.unscaled) * double(pow10(-d.scale));
    }
    case Kind::String: {
      bool ok = false;
      const double v = std::get<QString>(data_).trimmed().toDouble(&ok);
      if (ok) return v;
      break;
    }
    default: break;
  }
  cannotConvert(*this, Kind::Double);
}

Decimal Value::toDecimal() const {
  switch (kind()) {
    case Kind::Null: return {};
    case Kind::Decimal: return std::get<Decimal>(data_);
    case Kind::Integer:
    case Kind::Boolean: return Decimal{toInt64(), 0};
    case Kind::Double: {
      // Fifteen significant digits (what a double holds), parsed exactly.
      const double v = std::get<double>(data_);
      const int intDigits = std::fabs(v) < 1.0 ? 1 : int(std::floor(std::log10(std::fabs(v)))) + 1;
      Decimal d;
      if (std::isfinite(v) && parseDecimal(QString::number(v, 'f', std::max(0, 15 - intDigits)), d)) {
        while (d.scale > 0 && d.unscaled % 10 == 0) {
          d.unscaled /= 10;
          --d.scale;
        }
        return d;
      }
      break;
    }
    case Kind::String: {
      Decimal d;
      if (parseDecimal(std::get<QString>(data_), d)) return d;
      break;
    }
    default: break;
  }
  cannotConvert(*this, Kind::Decimal);
}

bool Value::toBool() const {
  switch (kind()) {
    case Kind::Null: return false;
    case Kind::Boolean: return std::get<bool>(data_);
    case Kind::Integer: return std::get<std::int64_t>(data_) != 0;
    case Kind::Double: return std::get<double>(data_) != 0.0;
    case Kind::Decimal: return std::get<Decimal>(data_).unscaled != 0;
    case Kind::String: {
      const QString s = std::get<QString>(data_).trimmed().toLower();
      if (s == u"1" || s == u"true") return true;
      if (s == u"0" || s == u"false") return false;
      break;
    }
    default: break;
  }
  cannotConvert(*this, Kind::Boolean);
}

QString Value::toString() const {
  switch (kind()) {
    case Kind::Null: return {};
    case Kind::Integer: return QString::number(std::get<std::int64_t>(data_));
    case Kind::Double: return QString::number(std::get<double>(data_), 'g', 17);
    case Kind::Decimal: return decimalText(std::get<Decimal>(data_));
    case Kind::String: return std::get<QString>(data_);
    case Kind::Bytes: return QString::fromLatin1(std::get<QByteArray>(data_));
    case Kind::Date: return std::get<DateValue>(data_).v.toString(Qt::ISODate);
    case Kind::Time: return std::get<TimeValue>(data_).v.toString(QStringLiteral("HH:mm:ss.zzz"));
    case Kind::Timestamp: return std::get<TimestampValue>(data_).v.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case Kind::Boolean: return std::get<bool>(data_) ? QStringLiteral("true") : QStringLiteral("false");
  }
  return {};
}

QByteArray Value::toBytes() const {
  if (kind() == Kind::Bytes) return std::get<QByteArray>(data_);
  return toString().toUtf8();
}

QDate Value::toDate() const {
  switch (kind()) {
    case Kind::Null: return {};
    case Kind::Date: return std::get<DateValue>(data_).v;
    case Kind::Timestamp: return std::get<TimestampValue>(data_).v.date();
    case Kind::String: {
      const QString s = std::get<QString>(data_).trimmed();
      QDate d = QDate::fromString(s, Qt::ISODate);
      if (!d.isValid()) d = QDateTime::fromString(s, Qt::ISODateWithMs).date();
      if (d.isValid()) return d;
      break;
    }
    default: break;
  }
  cannotConvert(*this, Kind::Date);
}

QTime Value::toTime() const {
  switch (kind()) {
    case Kind::Null: return {};
    case Kind::Time: return std::get<TimeValue>(data_).v;
    case Kind::Timestamp: return std::get<TimestampValue>(data_).v.time();
    case Kind::String: {
      const QTime t = QTime::fromString(std::get<QString>(data_).trimmed(), Qt::ISODateWithMs);
      if (t.isValid()) return t;
      break;
    }
    default: break;
  }
  cannotConvert(*this, Kind::Time);
}

QDateTime Value::toDateTime() const {
  switch (kind()) {
    case Kind::Null: return {};
    case Kind::Timestamp: return std::get<TimestampValue>(data_).v;
    case Kind::Date: return QDateTime(std::get<DateValue>(data_).v, QTime(0, 0));
    case Kind::String: {
      const QDateTime t = QDateTime::fromString(std::get<QString>(data_).trimmed(), Qt::ISODateWithMs);
      if (t.isValid()) return t;
      break;
    }
    default: break;
  }
  cannotConvert(*this, Kind::Timestamp);
}

Value Value::fromVariant(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::UInt: return Value(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return Value(v.toDouble());
    case QMetaType::QString: return Value(v.toString());
    case QMetaType::QByteArray: return Value(v.toByteArray());
    case QMetaType::QDate: return Value(v.toDate());
    case QMetaType::QTime: return Value(v.toTime());
    case QMetaType::QDateTime: return Value(v.toDateTime());
    default: break;
  }
  throw DatabaseError(QStringLiteral("Der Datentyp %1 kann nicht in die Datenbank geschrieben werden.")
                          .arg(QString::fromLatin1(v.typeName())));
}

QVariant Value::toVariant() const {
  switch (kind()) {
    case Kind::Null: return {};
    case Kind::Integer: return QVariant(static_cast<qlonglong>(std::get<std::int64_t>(data_)));
    case Kind::Double: return QVariant(std::get<double>(data_));
    case Kind::Decimal: return QVariant(toDouble());
    case Kind::String: return QVariant(std::get<QString>(data_));
    case Kind::Bytes: return QVariant(std::get<QByteArray>(data_));
    case Kind::Date: return QVariant(std::get<DateValue>(data_).v);
    case Kind::Time: return QVariant(std::get<TimeValue>(data_).v);
    case Kind::Timestamp: return QVariant(std::get<TimestampValue>(data_).v);
    case Kind::Boolean: return QVariant(std::get<bool>(data_));
  }
  return {};
}

}  // namespace velmora::db
