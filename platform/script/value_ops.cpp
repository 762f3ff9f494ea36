#include "platform/script/value_ops.h"

#include "platform/script/locale_text.h"
#include "platform/script/script_error.h"

#include <cmath>

namespace velmora::script::ops {

namespace {

using Kind = Value::Kind;

const Value& deref(const Value& v) { return v.isRef() ? *v.refTarget() : v; }

// A String operand of arithmetic as the number it spells: an Integer when it
// is one, else a Float.
Value numberOf(const Value& v) {
  if (!v.isString()) return v;
  if (const auto i = localetext::textToInteger(v.rawString())) return Value(*i);
  return Value(v.toDouble());
}

bool isIntegral(const Value& v) {
  return v.kind() == Kind::Integer || v.kind() == Kind::Boolean || v.kind() == Kind::Empty;
}

void requireArithmetic(const Value& v) {
  if (v.kind() == Kind::Object || v.kind() == Kind::Array)
    throw ScriptError::typeCast(v.typeName(), QStringLiteral("Double"));
}

enum class Arith { Add, Subtract, Multiply };

Value integerResult(Arith op, std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  bool overflow = false;
  switch (op) {
    case Arith::Add: overflow = __builtin_add_overflow(a, b, &out); break;
    case Arith::Subtract: overflow = __builtin_sub_overflow(a, b, &out); break;
    case Arith::Multiply: overflow = __builtin_mul_overflow(a, b, &out); break;
  }
  if (!overflow) return Value(out);
  const double da = double(a), db = double(b);
  return Value(op == Arith::Add ? da + db : op == Arith::Subtract ? da - db : da * db);
}

Value arithmetic(Arith op, const Value& left, const Value& right) {
  const Value& l0 = deref(left);
  const Value& r0 = deref(right);
  if (l0.isNull() || r0.isNull()) return Value::null();
  requireArithmetic(l0);
  requireArithmetic(r0);
  const Value l = numberOf(l0), r = numberOf(r0);
  if (isIntegral(l) && isIntegral(r)) return integerResult(op, l.toInt(), r.toInt());
  const double a = l.toDouble(), b = r.toDouble();
  const double result = op == Arith::Add ? a + b : op == Arith::Subtract ? a - b : a * b;
  // Dates: date +/- number stays a date; date - date is a number of days.
  if (op != Arith::Multiply) {
    if (l.isDate() && !r.isDate()) return Value::date(result);
    if (r.isDate() && !l.isDate() && op == Arith::Add) return Value::date(result);
  }
  return Value(result);
}

std::int64_t integerOperand(const Value& v) {
  const Value& d = deref(v);
  requireArithmetic(d);
  return numberOf(d).toInt();
}

ScriptError divisionByZero() {
  return ScriptError(QStringLiteral("EDivByZero"), QStringLiteral("Division durch Null"));
}

// For and/or/xor: Booleans (and texts that spell one) combine logically.
bool isLogical(const Value& v) {
  if (v.isBoolean()) return true;
  return v.isString() && (v.rawString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                          v.rawString().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

enum class Logic { And, Or, Xor };

Value logic(Logic op, const Value& left, const Value& right) {
  const Value& l = deref(left);
  const Value& r = deref(right);
  if (l.isNull() || r.isNull()) return Value::null();
  if (isLogical(l) || isLogical(r)) {
    const bool a = l.toBool(), b = r.toBool();
    return Value(op == Logic::And ? (a && b) : op == Logic::Or ? (a || b) : (a != b));
  }
  const std::int64_t a = integerOperand(l), b = integerOperand(r);
  return Value(op == Logic::And ? (a & b) : op == Logic::Or ? (a | b) : (a ^ b));
}

int sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

std::optional<int> numericCompare(const Value& l, const Value& r) {
  if (isIntegral(l) && isIntegral(r)) {
    const std::int64_t a = l.toInt(), b = r.toInt();
    return a < b ? -1 : a > b ? 1 : 0;
  }
  const double a = l.toDouble(), b = r.toDouble();
  if (std::isnan(a) || std::isnan(b)) return std::nullopt;
  return sign(a - b);
}

}  // namespace

Value add(const Value& left, const Value& right) {
  const Value& l = deref(left);
  const Value& r = deref(right);
  if (l.isString() && (r.isString() || r.isEmpty())) return Value(l.rawString() + r.toString());
  if (r.isString() && l.isEmpty()) return r;
  return arithmetic(Arith::Add, l, r);
}

Value subtract(const Value& l, const Value& r) { return arithmetic(Arith::Subtract, l, r); }

Value multiply(const Value& l, const Value& r) { return arithmetic(Arith::Multiply, l, r); }

Value divide(const Value& left, const Value& right) {
  const Value& l = deref(left);
  const Value& r = deref(right);
  if (l.isNull() || r.isNull()) return Value::null();
  requireArithmetic(l);
  requireArithmetic(r);
  const double b = numberOf(r).toDouble();
  if (b == 0) throw ScriptError(QStringLiteral("EZeroDivide"), QStringLiteral("Gleitkommadivision durch Null"));
  return Value(numberOf(l).toDouble() / b);
}

Value intDivide(const Value& l, const Value& r) {
  if (deref(l).isNull() || deref(r).isNull()) return Value::null();
  const std::int64_t a = integerOperand(l), b = integerOperand(r);
  if (b == 0) throw divisionByZero();
  if (b == -1) return integerResult(Arith::Multiply, a, -1);
  return Value(a / b);
}

Value modulo(const Value& l, const Value& r) {
  if (deref(l).isNull() || deref(r).isNull()) return Value::null();
  const std::int64_t a = integerOperand(l), b = integerOperand(r);
  if (b == 0) throw divisionByZero();
  if (b == -1) return Value(0);
  return Value(a % b);
}

Value power(const Value& left, const Value& right) {
  const Value& l = deref(left);
  const Value& r = deref(right);
  if (l.isNull() || r.isNull()) return Value::null();
  requireArithmetic(l);
  requireArithmetic(r);
  return Value(std::pow(numberOf(l).toDouble(), numberOf(r).toDouble()));
}

Value concat(const Value& l, const Value& r) { return Value(deref(l).toString() + deref(r).toString()); }

Value logicalAnd(const Value& l, const Value& r) { return logic(Logic::And, l, r); }
Value logicalOr(const Value& l, const Value& r) { return logic(Logic::Or, l, r); }
Value logicalXor(const Value& l, const Value& r) { return logic(Logic::Xor, l, r); }

Value shiftLeft(const Value& l, const Value& r) {
  const std::int64_t b = integerOperand(r);
  if (b < 0 || b > 63) return Value(0);
  return Value(std::int64_t(std::uint64_t(integerOperand(l)) << b));
}

Value shiftRight(const Value& l, const Value& r) {
  const std::int64_t b = integerOperand(r);
  if (b < 0 || b > 63) return Value(0);
  return Value(std::int64_t(std::uint64_t(integerOperand(l)) >> b));
}

Value negate(const Value& value) {
  const Value& v = deref(value);
  if (v.isNull()) return Value::null();
  requireArithmetic(v);
  const Value n = numberOf(v);
  if (isIntegral(n)) return integerResult(Arith::Subtract, 0, n.toInt());
  if (n.isDate()) return Value::date(-n.rawDouble());
  return Value(-n.toDouble());
}

Value logicalNot(const Value& value) {
  const Value& v = deref(value);
  if (v.isNull()) return Value::null();
  if (isLogical(v)) return Value(!v.toBool());
  return Value(~integerOperand(v));
}

bool equal(const Value& left, const Value& right) {
  const Value& l = deref(left);
  const Value& r = deref(right);
  if (l.isNull() || r.isNull()) return l.isNull() && r.isNull() ? true : (l.isNil() || r.isNil());
  if (l.isObject() || r.isObject()) {
    const auto objectOf = [](const Value& v) -> std::optional<QObject*> {
      if (v.isObject()) return v.rawObject();
      if (v.isEmpty()) return nullptr;
      return std::nullopt;
    };
    const auto a = objectOf(l), b = objectOf(r);
    return a && b && *a == *b;
  }
  if (l.isArray() || r.isArray()) {
    if (!l.isArray() || !r.isArray()) return false;
    const ArrayData &a = l.rawArray(), &b = r.rawArray();
    if (a.low != b.low || a.items.size() != b.items.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
      if (!equal(a.items[i], b.items[i])) return false;
    return true;
  }
  try {
    const auto c = compare(l, r);
    return c && *c == 0;
  } catch (const ScriptError&) {
    return l.toString() == r.toString();
  }
}

std::optional<int> compare(const Value& left, const Value& right) {
  const Value& l = deref(left);
  const Value& r = deref(right);
  if (l.isNull() || r.isNull()) return std::nullopt;
  if (l.isObject() || r.isObject() || l.isArray() || r.isArray())
    throw ScriptError(
        QStringLiteral("EVariantError"),
        QStringLiteral("Werte vom Typ %1 und %2 lassen sich nicht vergleichen").arg(l.typeName(), r.typeName()));
  if ((l.isString() || l.isEmpty()) && (r.isString() || r.isEmpty()) && !(l.isEmpty() && r.isEmpty())) {
    const int c = l.toString().compare(r.toString());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  return numericCompare(numberOf(l), numberOf(r));
}

Value apply(BinaryOp op, const Value& l, const Value& r) {
  switch (op) {
    case BinaryOp::Add: return add(l, r);
    case BinaryOp::Subtract: return subtract(l, r);
    case BinaryOp::Multiply: return multiply(l, r);
    case BinaryOp::Divide: return divide(l, r);
    case BinaryOp::IntDivide: return intDivide(l, r);
    case BinaryOp::Modulo: return modulo(l, r);
    case BinaryOp::Power: return power(l, r);
    case BinaryOp::Concat: return concat(l, r);
    case BinaryOp::And: return logicalAnd(l, r);
    case BinaryOp::Or: return logicalOr(l, r);
    case BinaryOp::Xor: return logicalXor(l, r);
    case BinaryOp::Shl: return shiftLeft(l, r);
    case BinaryOp::Shr: return shiftRight(l, r);
    case BinaryOp::Equal: return Value(equal(l, r));
    case BinaryOp::NotEqual: return Value(!equal(l, r));
    case BinaryOp::Less: {
      const auto c = compare(l, r);
      return Value(c && *c < 0);
    }
    case BinaryOp::LessEqual: {
      const auto c = compare(l, r);
      return Value(c && *c <= 0);
    }
    case BinaryOp::Greater: {
      const auto c = compare(l, r);
      return Value(c && *c > 0);
    }
    case BinaryOp::GreaterEqual: {
      const auto c = compare(l, r);
      return Value(c && *c >= 0);
    }
  }
  return Value();
}

bool holds(BinaryOp op, const Value& l, const Value& r) {
  try {
    return apply(op, l, r).toBool();
  } catch (const ScriptError&) {
    return false;
  }
}

bool inRange(const Value& v, const Value& low, const Value& high) {
  return holds(BinaryOp::GreaterEqual, v, low) && holds(BinaryOp::LessEqual, v, high);
}

}  // namespace velmora::script::ops
