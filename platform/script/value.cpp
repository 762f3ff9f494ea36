#include "platform/script/value.h"

#include "platform/datetime/delphi_datetime.h"
#include "platform/script/locale_text.h"
#include "platform/script/script_error.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace velmora::script {

namespace {

// Rounds half to even, as the variant conversion to an integer does.
std::int64_t roundToInteger(double d, const QString& kind) {
  if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) throw ScriptError::typeCast(kind, QStringLiteral("Integer"));
  return static_cast<std::int64_t>(std::nearbyint(d));
}

// A text that does not spell a number, in arithmetic or a conversion.
ScriptError textCast(const QString& text, const QString& toKind) {
  return ScriptError(QStringLiteral("EVariantTypeCastError"),
                     QStringLiteral("Der Text '%1' kann nicht in den Typ %2 umgewandelt werden").arg(text, toKind));
}

double dateValueOf(const QDateTime& dt) {
  try {
    return datetime::dateTimeToDelphi(dt);
  } catch (const std::runtime_error& e) {
    throw ScriptError::convert(QString::fromUtf8(e.what()));
  }
}

}  // namespace

Value Value::array(std::vector<Value> items, int low, Value fill) {
  Value v;
  v.kind_ = Kind::Array;
  new (&v.a_)
      std::shared_ptr<ArrayData>(std::make_shared<ArrayData>(ArrayData{low, std::move(items), std::move(fill)}));
  return v;
}

void Value::destroyOwned() noexcept {
  switch (kind_) {
    case Kind::String: s_.~QString(); break;
    case Kind::Object: o_.~QPointer<QObject>(); break;
    case Kind::Array: a_.~shared_ptr<ArrayData>(); break;
    default: break;
  }
}

void Value::copyFrom(const Value& other) {
  kind_ = other.kind_;
  switch (kind_) {
    case Kind::String: new (&s_) QString(other.s_); break;
    case Kind::Object: new (&o_) QPointer<QObject>(other.o_); break;
    case Kind::Array: new (&a_) std::shared_ptr<ArrayData>(other.a_); break;
    default: i_ = other.i_; break;
  }
}

void Value::moveFrom(Value&& other) noexcept {
  kind_ = other.kind_;
  switch (kind_) {
    case Kind::String: new (&s_) QString(std::move(other.s_)); break;
    case Kind::Object: new (&o_) QPointer<QObject>(std::move(other.o_)); break;
    case Kind::Array: new (&a_) std::shared_ptr<ArrayData>(std::move(other.a_)); break;
    default: i_ = other.i_; return;  // nothing to release in the source
  }
  other.destroy();
}

bool Value::isNumeric() const {
  switch (kind_) {
    case Kind::Integer:
    case Kind::Float:
    case Kind::Boolean:
    case Kind::Date:
    case Kind::Empty: return true;
    default: return false;
  }
}

ArrayData& Value::mutableArray() {
  if (a_.use_count() > 1) a_ = std::make_shared<ArrayData>(*a_);
  return *a_;
}

std::int64_t Value::toInt() const {
  switch (kind_) {
    case Kind::Empty: return 0;
    case Kind::Integer: return i_;
    case Kind::Float:
    case Kind::Date: return roundToInteger(d_, typeName());
    case Kind::Boolean: return b_ ? -1 : 0;
    case Kind::String: {
      if (const auto i = localetext::textToInteger(s_)) return *i;
      if (const auto d = localetext::textToFloat(s_)) return roundToInteger(*d, typeName());
      throw textCast(s_, QStringLiteral("Integer"));
    }
    case Kind::Ref: return ref_->toInt();
    default: throw ScriptError::typeCast(typeName(), QStringLiteral("Integer"));
  }
}

int Value::toInt32() const {
  const std::int64_t v = toInt();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw ScriptError(QStringLiteral("ERangeError"), QStringLiteral("Die Zahl %1 ist zu groß").arg(v));
  return int(v);
}

double Value::toDouble() const {
  switch (kind_) {
    case Kind::Empty: return 0;
    case Kind::Integer: return double(i_);
    case Kind::Float:
    case Kind::Date: return d_;
    case Kind::Boolean: return b_ ? -1 : 0;
    case Kind::String: {
      if (const auto d = localetext::textToFloat(s_)) return *d;
      if (const auto i = localetext::textToInteger(s_)) return double(*i);
      throw textCast(s_, QStringLiteral("Double"));
    }
    case Kind::Ref: return ref_->toDouble();
    default: throw ScriptError::typeCast(typeName(), QStringLiteral("Double"));
  }
}

bool Value::toBool() const {
  switch (kind_) {
    case Kind::Empty: return false;
    case Kind::Boolean: return b_;
    case Kind::Integer: return i_ != 0;
    case Kind::Float:
    case Kind::Date: return d_ != 0;
    case Kind::String:
      if (s_.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
      if (s_.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
      return toDouble() != 0;
    case Kind::Ref: return ref_->toBool();
    default: throw ScriptError::typeCast(typeName(), QStringLiteral("Boolean"));
  }
}

QString Value::toString() const {
  switch (kind_) {
    case Kind::Empty:
    case Kind::Null: return QString();
    case Kind::Integer: return QString::number(i_);
    case Kind::Float: return localetext::floatToText(d_);
    case Kind::Boolean: return b_ ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Date: return localetext::dateTimeToText(d_);
    case Kind::String: return s_;
    case Kind::Ref: return ref_->toString();
    default: throw ScriptError::typeCast(typeName(), QStringLiteral("String"));
  }
}

QObject* Value::toObject() const {
  switch (kind_) {
    case Kind::Object: return o_.data();
    case Kind::Empty:
    case Kind::Null: return nullptr;
    case Kind::Ref: return ref_->toObject();
    default: throw ScriptError::typeCast(typeName(), QStringLiteral("Object"));
  }
}

QVariant Value::toVariant() const {
  switch (kind_) {
    case Kind::Empty: return QVariant();
    case Kind::Null: return QVariant::fromValue(nullptr);
    case Kind::Integer: return QVariant::fromValue<qlonglong>(i_);
    case Kind::Float: return d_;
    case Kind::Boolean: return b_;
    case Kind::String: return s_;
    case Kind::Date: try { return datetime::delphiToDateTime(d_);
      } catch (const std::runtime_error& e) {
        throw ScriptError::convert(QString::fromUtf8(e.what()));
      }
    case Kind::Object: return QVariant::fromValue(o_.data());
    case Kind::Array: {
      QVariantList list;
      for (const Value& item : a_->items) list.append(item.toVariant());
      return list;
    }
    case Kind::Ref: return ref_->toVariant();
  }
  return QVariant();
}

Value Value::fromVariant(const QVariant& variant) {
  if (!variant.isValid()) return Value();
  const int type = variant.metaType().id();
  switch (type) {
    case QMetaType::Nullptr: return Value::null();
    case QMetaType::Bool: return Value(variant.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return Value(variant.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return Value(variant.toDouble());
    case QMetaType::QString: return Value(variant.toString());
    case QMetaType::QChar: return Value(QString(variant.toChar()));
    case QMetaType::QDateTime: {
      const QDateTime dt = variant.toDateTime();
      return dt.isValid() ? Value::date(dateValueOf(dt)) : Value::null();
    }
    case QMetaType::QDate: {
      const QDate d = variant.toDate();
      return d.isValid() ? Value::date(dateValueOf(QDateTime(d, QTime(0, 0)))) : Value::null();
    }
    case QMetaType::QTime: {
      const QTime t = variant.toTime();
      return t.isValid() ? Value::date(double(t.msecsSinceStartOfDay()) / 86'400'000.0) : Value::null();
    }
    case QMetaType::QStringList: {
      std::vector<Value> items;
      for (const QString& s : variant.toStringList()) items.emplace_back(s);
      return Value::array(std::move(items));
    }
    case QMetaType::QVariantList: {
      std::vector<Value> items;
      for (const QVariant& v : variant.toList()) items.push_back(fromVariant(v));
      return Value::array(std::move(items));
    }
    default: break;
  }
  if (variant.metaType().flags().testFlag(QMetaType::PointerToQObject)) return Value(variant.value<QObject*>());
  if (variant.metaType().flags().testFlag(QMetaType::IsEnumeration)) return Value(variant.toLongLong());
  if (variant.canConvert<QString>()) return Value(variant.toString());
  throw ScriptError::typeCast(QString::fromLatin1(variant.typeName()), QStringLiteral("Variant"));
}

QString Value::kindName(Kind kind) {
  switch (kind) {
    case Kind::Empty: return QStringLiteral("Empty");
    case Kind::Null: return QStringLiteral("Null");
    case Kind::Integer: return QStringLiteral("Integer");
    case Kind::Float: return QStringLiteral("Double");
    case Kind::String: return QStringLiteral("String");
    case Kind::Boolean: return QStringLiteral("Boolean");
    case Kind::Date: return QStringLiteral("Date");
    case Kind::Object: return QStringLiteral("Object");
    case Kind::Array: return QStringLiteral("Array");
    case Kind::Ref: return QStringLiteral("Ref");
  }
  return QString();
}

}  // namespace velmora::script
