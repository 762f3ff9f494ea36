#include "platform/script/binding.h"
#include "platform/script/nodes.h"
#include "platform/script/value_ops.h"

namespace velmora::script::detail {

void failAtNode(ast::Pos pos, const QString& message) {
  ScriptError e(message);
  e.setPosition(pos.row, pos.col);
  throw e;
}

Value* writePlace(Frame& f, const ExprNode& node) {
  if (const auto* var = dynamic_cast<const VarNode*>(&node)) return var->assignable() ? &var->storage(f) : nullptr;
  if (const auto* index = dynamic_cast<const IndexNode*>(&node)) return index->elementPlace(f);
  return nullptr;
}

Value PropertyNode::eval(Frame& f) const {
  if (!property_->get)
    failAtNode(pos, QStringLiteral("Die Eigenschaft %1 kann nicht gelesen werden").arg(property_->name));
  CallContext ctx(*f.run);
  try {
    return property_->get(ctx, nullptr, {});
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
}

void PropertyNode::assign(Frame& f, Value v) const {
  CallContext ctx(*f.run);
  try {
    property_->set(ctx, nullptr, {}, v);
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
}

Value UnaryNode::eval(Frame& f) const {
  Value v = operand_->eval(f);
  try {
    switch (op_) {
      case ast::UnaryOp::Negate:
        if (v.isInteger() && v.rawInt() != INT64_MIN) return Value(-v.rawInt());
        return ops::negate(v);
      case ast::UnaryOp::Plus: return v;
      case ast::UnaryOp::Not:
        if (v.isBoolean()) return Value(!v.rawBool());
        return ops::logicalNot(v);
    }
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
  return v;
}

namespace {

using BOp = ops::BinaryOp;

// The generic operator node; the specialised ones below compute integers
// without a detour.
class BinaryNode : public ExprNode {
 public:
  BinaryNode(ast::Pos p, BOp op, ExprNodePtr l, ExprNodePtr r)
      : ExprNode(p), op_(op), left_(std::move(l)), right_(std::move(r)) {}
  Value eval(Frame& f) const override {
    // Both operands are always evaluated, left first (full Boolean evaluation).
    Value l = left_->eval(f);
    Value r = right_->eval(f);
    return apply(l, r);
  }

 protected:
  Value apply(const Value& l, const Value& r) const {
    try {
      return ops::apply(op_, l, r);
    } catch (const std::exception& e) {
      throw asScriptError(e, pos);
    }
  }
  BOp op_;
  ExprNodePtr left_, right_;
};

template <BOp Op>
class IntegerFastNode final : public BinaryNode {
 public:
  IntegerFastNode(ast::Pos p, ExprNodePtr l, ExprNodePtr r) : BinaryNode(p, Op, std::move(l), std::move(r)) {}
  Value eval(Frame& f) const override {
    Value l = left_->eval(f);
    Value r = right_->eval(f);
    if (l.isInteger() && r.isInteger()) {
      const std::int64_t a = l.rawInt(), b = r.rawInt();
      std::int64_t out;
      if constexpr (Op == BOp::Add) {
        if (!__builtin_add_overflow(a, b, &out)) return Value(out);
      } else if constexpr (Op == BOp::Subtract) {
        if (!__builtin_sub_overflow(a, b, &out)) return Value(out);
      } else if constexpr (Op == BOp::Multiply) {
        if (!__builtin_mul_overflow(a, b, &out)) return Value(out);
      } else if constexpr (Op == BOp::Less) {
        return Value(a < b);
      } else if constexpr (Op == BOp::LessEqual) {
        return Value(a <= b);
      } else if constexpr (Op == BOp::Greater) {
        return Value(a > b);
      } else if constexpr (Op == BOp::GreaterEqual) {
        return Value(a >= b);
      } else if constexpr (Op == BOp::Equal) {
        return Value(a == b);
      } else if constexpr (Op == BOp::NotEqual) {
        return Value(a != b);
      }
    }
    return apply(l, r);
  }
};

}  // namespace

ExprNodePtr makeBinary(ast::Pos p, BOp op, ExprNodePtr l, ExprNodePtr r) {
  switch (op) {
    case BOp::Add: return std::make_unique<IntegerFastNode<BOp::Add>>(p, std::move(l), std::move(r));
    case BOp::Subtract: return std::make_unique<IntegerFastNode<BOp::Subtract>>(p, std::move(l), std::move(r));
    case BOp::Multiply: return std::make_unique<IntegerFastNode<BOp::Multiply>>(p, std::move(l), std::move(r));
    case BOp::Less: return std::make_unique<IntegerFastNode<BOp::Less>>(p, std::move(l), std::move(r));
    case BOp::LessEqual: return std::make_unique<IntegerFastNode<BOp::LessEqual>>(p, std::move(l), std::move(r));
    case BOp::Greater: return std::make_unique<IntegerFastNode<BOp::Greater>>(p, std::move(l), std::move(r));
    case BOp::GreaterEqual: return std::make_unique<IntegerFastNode<BOp::GreaterEqual>>(p, std::move(l), std::move(r));
    case BOp::Equal: return std::make_unique<IntegerFastNode<BOp::Equal>>(p, std::move(l), std::move(r));
    case BOp::NotEqual: return std::make_unique<IntegerFastNode<BOp::NotEqual>>(p, std::move(l), std::move(r));
    default: return std::make_unique<BinaryNode>(p, op, std::move(l), std::move(r));
  }
}

Value InNode::eval(Frame& f) const {
  const Value v = value_->eval(f);
  try {
    if (collection_) {
      const Value c = collection_->eval(f);
      if (!c.isArray()) failAtNode(pos, QStringLiteral("Für 'in' wird eine Menge oder ein Array erwartet"));
      for (const Value& item : c.rawArray().items)
        if (ops::equal(v, item)) return Value(true);
      return Value(false);
    }
    // Every item is evaluated (full evaluation), then tested.
    bool found = false;
    for (const Item& item : items_) {
      const Value low = item.low->eval(f);
      if (!item.high) {
        found = found || ops::equal(v, low);
        continue;
      }
      const Value high = item.high->eval(f);
      found = ops::inRange(v, low, high) || found;
    }
    return Value(found);
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
}

Value SameNode::eval(Frame& f) const {
  const Value l = left_->eval(f);
  const Value r = right_->eval(f);
  const auto objectOf = [this](const Value& v) -> QObject* {
    if (v.isObject() || v.isEmpty() || v.isNull()) return v.toObject();
    failAtNode(pos, QStringLiteral("'Is' vergleicht nur Objekte"));
  };
  return Value(objectOf(l) == objectOf(r));
}

Value ClassTestNode::eval(Frame& f) const {
  const Value v = object_->eval(f);
  QObject* object = v.isObject() ? v.rawObject() : nullptr;
  if (!v.isObject() && !v.isEmpty() && !v.isNull())
    failAtNode(pos, QStringLiteral("Ein Objekt wird erwartet, nicht %1").arg(v.typeName()));
  if (!cast_) return Value(object && objectIsA(object, class_));
  if (object && !objectIsA(object, class_)) {
    ScriptError e(QStringLiteral("EInvalidCast"),
                  QStringLiteral("Ungültige Typumwandlung: %1 ist kein %2").arg(classNameOf(object), class_->name()));
    e.setPosition(pos.row, pos.col);
    throw e;
  }
  return Value(object);
}

Value ArrayLiteralNode::eval(Frame& f) const {
  std::vector<Value> values;
  values.reserve(items_.size());
  for (const InNode::Item& item : items_) {
    Value low = item.low->eval(f);
    if (!item.high) {
      values.push_back(std::move(low));
      continue;
    }
    const std::int64_t a = low.toInt(), b = item.high->eval(f).toInt();
    if (b - a > 1'000'000) failAtNode(pos, QStringLiteral("Der Bereich ist zu groß"));
    for (std::int64_t i = a; i <= b; ++i) values.emplace_back(i);
  }
  return Value::array(std::move(values));
}

Value CastNode::eval(Frame& f) const {
  Value v = operand_->eval(f);
  try {
    switch (kind_) {
      case CastKind::Integer: return Value(v.isFloat() ? std::int64_t(v.rawDouble()) : v.toInt());
      case CastKind::Float: return Value(v.toDouble());
      case CastKind::String: return Value(v.toString());
      case CastKind::Boolean: return Value(v.toBool());
      case CastKind::Char: return v.isString() ? v : Value(QString(QChar(char16_t(v.toInt()))));
      case CastKind::Date: return Value::date(v.toDouble());
      case CastKind::Variant: return v;
    }
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
  return v;
}

Value makeArray(const std::vector<std::pair<std::int64_t, std::int64_t>>& bounds, const Value& element,
                std::size_t dimension) {
  if (dimension >= bounds.size()) return element;
  const auto [low, high] = bounds[dimension];
  const std::int64_t count = high - low + 1;
  if (count < 0 || count > 10'000'000)
    throw ScriptError(QStringLiteral("Ungültige Feldgrenzen %1..%2").arg(low).arg(high));
  std::vector<Value> items(std::size_t(count), makeArray(bounds, element, dimension + 1));
  return Value::array(std::move(items), int(low), dimension + 1 == bounds.size() ? element : Value());
}

}  // namespace velmora::script::detail
