#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

// The one value model of both script languages. Every script variable holds
// a Value; native routines take and give Values.
//
// Kinds: Empty (a variable nobody assigned), Null (no value, as a database
// NULL), Integer (64 bits), Float (double), String, Boolean, Date (days since
// 30.12.1899 with the time of day as fraction, so date arithmetic is number
// arithmetic), Object (a guarded reference to a QObject: it reads as nil once
// the object is gone), Array (an array with a low bound, zero unless declared
// otherwise; copying a Value copies the array, lazily) and Ref (a reference
// to another Value: how var parameters reach the caller's variable; only the
// interpreter makes them).
//
// Conversions follow the rules of variants on a German system: "1,5" is one
// and a half, 1.5 is written "1,5", True is -1 as a number and "True" as a
// text, Empty is 0 and the empty text, Null converts to nothing but text
// (empty). A conversion that does not fit raises ScriptError
// (EVariantTypeCastError).
namespace velmora::script {

struct ArrayData;

class Value {
 public:
  // The kinds that own something (String, Object, Array) come last: copying
  // and destroying the others is a plain copy of the payload.
  enum class Kind : std::uint8_t { Empty, Null, Integer, Float, Boolean, Date, Ref, String, Object, Array };

  Value() noexcept : kind_(Kind::Empty), i_(0) {}
  Value(int v) noexcept : kind_(Kind::Integer), i_(v) {}
  Value(long v) noexcept : kind_(Kind::Integer), i_(v) {}
  Value(long long v) noexcept : kind_(Kind::Integer), i_(v) {}
  Value(double v) noexcept : kind_(Kind::Float), d_(v) {}
  Value(bool v) noexcept : kind_(Kind::Boolean), b_(v) {}
  Value(const QString& v) : kind_(Kind::String) { new (&s_) QString(v); }
  Value(QString&& v) noexcept : kind_(Kind::String) { new (&s_) QString(std::move(v)); }
  Value(const char* utf8) : Value(QString::fromUtf8(utf8)) {}
  Value(QObject* object) : kind_(Kind::Object) { new (&o_) QPointer<QObject>(object); }

  static Value null() {
    Value v;
    v.kind_ = Kind::Null;
    return v;
  }
  static Value nil() { return Value(static_cast<QObject*>(nullptr)); }
  static Value date(double days) {
    Value v(days);
    v.kind_ = Kind::Date;
    return v;
  }
  static Value array(std::vector<Value> items, int low = 0, Value fill = Value());
  // A reference to `target`, which must outlive the Value.
  static Value ref(Value* target) {
    Value v;
    v.kind_ = Kind::Ref;
    v.ref_ = target;
    return v;
  }

  Value(const Value& other) {
    if (other.kind_ < Kind::String) {
      kind_ = other.kind_;
      i_ = other.i_;
    } else {
      copyFrom(other);
    }
  }
  Value(Value&& other) noexcept {
    if (other.kind_ < Kind::String) {
      kind_ = other.kind_;
      i_ = other.i_;
    } else {
      moveFrom(std::move(other));
    }
  }
  Value& operator=(const Value& other) {
    if (this != &other) {
      Value copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      destroy();
      if (other.kind_ < Kind::String) {
        kind_ = other.kind_;
        i_ = other.i_;
      } else {
        moveFrom(std::move(other));
      }
    }
    return *this;
  }
  ~Value() { destroy(); }

  Kind kind() const { return kind_; }
  bool isEmpty() const { return kind_ == Kind::Empty; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isInteger() const { return kind_ == Kind::Integer; }
  bool isFloat() const { return kind_ == Kind::Float; }
  bool isString() const { return kind_ == Kind::String; }
  bool isBoolean() const { return kind_ == Kind::Boolean; }
  bool isDate() const { return kind_ == Kind::Date; }
  bool isObject() const { return kind_ == Kind::Object; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isRef() const { return kind_ == Kind::Ref; }
  // Integer, Float, Boolean, Date and Empty take part in arithmetic as numbers.
  bool isNumeric() const;
  // nil, or an object that is gone.
  bool isNil() const { return kind_ == Kind::Object && o_.isNull(); }

  // The stored payload without conversion; only for the matching kind.
  std::int64_t rawInt() const { return i_; }
  double rawDouble() const { return d_; }
  bool rawBool() const { return b_; }
  const QString& rawString() const { return s_; }
  QObject* rawObject() const { return o_.data(); }
  const ArrayData& rawArray() const { return *a_; }
  Value* refTarget() const { return ref_; }

  // The array for writing: a shared array is copied first.
  ArrayData& mutableArray();

  std::int64_t toInt() const;
  int toInt32() const;
  double toDouble() const;
  bool toBool() const;
  QString toString() const;
  // nil for nil and for Empty/Null; raises for other kinds.
  QObject* toObject() const;

  // Qt values in both directions (meta-object properties, item data).
  // Dates map to QDateTime, arrays to QVariantList, objects to QObject*.
  QVariant toVariant() const;
  static Value fromVariant(const QVariant& variant);

  // The kind's name for messages: "Integer", "String", ...
  static QString kindName(Kind kind);
  QString typeName() const { return kindName(kind_); }

 private:
  void copyFrom(const Value& other);
  void moveFrom(Value&& other) noexcept;
  void destroy() noexcept {
    if (kind_ >= Kind::String) destroyOwned();
    kind_ = Kind::Empty;
  }
  void destroyOwned() noexcept;

  Kind kind_;
  union {
    std::int64_t i_;
    double d_;
    bool b_;
    Value* ref_ = nullptr;
    QString s_;
    QPointer<QObject> o_;
    std::shared_ptr<ArrayData> a_;
  };
};

// The elements of an array from index `low` on; `fill` is what SetLength
// puts into new elements (0 for an array of Integer, '' for one of string).
struct ArrayData {
  int low = 0;
  std::vector<Value> items;
  Value fill;
};

}  // namespace velmora::script
