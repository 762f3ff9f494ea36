#pragma once

#include "platform/script/value.h"

#include <optional>

// The operators of both languages on Values. Numbers follow the variant
// rules: Integer with Integer stays Integer (a result that does not fit in
// 64 bits becomes Float), anything with Float is Float, "/" is always Float;
// a Date plus or minus a number is a Date, the difference of two Dates a
// Float. A String with a number is converted to a number first; two Strings
// are joined by "+". Null in arithmetic gives Null. "and", "or", "xor" and
// "not" are logical on Booleans and bitwise on integers; both operands are
// always evaluated by the caller (full Boolean evaluation).
namespace velmora::script::ops {

enum class BinaryOp {
  Add,
  Subtract,
  Multiply,
  Divide,
  IntDivide,
  Modulo,
  Power,
  Concat,
  And,
  Or,
  Xor,
  Shl,
  Shr,
  Equal,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
};

Value add(const Value& l, const Value& r);
Value subtract(const Value& l, const Value& r);
Value multiply(const Value& l, const Value& r);
Value divide(const Value& l, const Value& r);
Value intDivide(const Value& l, const Value& r);
Value modulo(const Value& l, const Value& r);
Value power(const Value& l, const Value& r);
Value concat(const Value& l, const Value& r);
Value logicalAnd(const Value& l, const Value& r);
Value logicalOr(const Value& l, const Value& r);
Value logicalXor(const Value& l, const Value& r);
Value shiftLeft(const Value& l, const Value& r);
Value shiftRight(const Value& l, const Value& r);
Value negate(const Value& v);
Value logicalNot(const Value& v);

// Equality never raises: values that cannot be compared are unequal. Null
// equals only Null; nil equals Empty and Null.
bool equal(const Value& l, const Value& r);
// Ordering: -1, 0 or 1; raises ScriptError for values without an order.
// Null is neither less nor greater than anything (unordered: returns
// std::nullopt).
std::optional<int> compare(const Value& l, const Value& r);

Value apply(BinaryOp op, const Value& l, const Value& r);

// low <= v <= high; false (never an error) when the values have no order
// among them, as a text against a range of numbers. The same for one
// comparison operator (case labels "Is >= 100").
bool inRange(const Value& v, const Value& low, const Value& high);
bool holds(BinaryOp op, const Value& l, const Value& r);

}  // namespace velmora::script::ops
