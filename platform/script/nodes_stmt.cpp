#include "platform/script/binding.h"
#include "platform/script/nodes.h"
#include "platform/script/script_exception.h"
#include "platform/script/value_ops.h"

#include <cmath>

namespace velmora::script::detail {

namespace {

bool truth(Frame& f, const ExprNode& cond) {
  const Value v = cond.eval(f);
  if (v.isBoolean()) return v.rawBool();
  try {
    return v.toBool();
  } catch (const std::exception& e) {
    throw asScriptError(e, cond.pos);
  }
}

// The exception class an error belongs to, for "on E: EClass do".
bool errorIsA(const ScriptError& error, const ClassDef* cls) {
  if (QObject* object = error.object()) return objectIsA(object, cls);
  const ClassDef* own = findClass(error.className());
  if (own) return own->inheritsFrom(cls);
  return cls->name().compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0;
}

}  // namespace

Flow BlockNode::exec(Frame& f) const {
  std::size_t i = 0;
  try {
    for (; i < stmts.size(); ++i) {
      const Flow flow = stmts[i]->exec(f);
      if (flow != Flow::Normal) return flow;
    }
  } catch (ScriptError& e) {
    if (!e.hasPosition()) e.setPosition(stmts[i]->pos.row, stmts[i]->pos.col);
    throw;
  } catch (const HaltSignal&) {
    throw;
  } catch (const std::exception& e) {
    throw asScriptError(e, stmts[i]->pos);
  }
  return Flow::Normal;
}

Flow IfNode::exec(Frame& f) const {
  if (truth(f, *cond_)) return then_ ? then_->exec(f) : Flow::Normal;
  return else_ ? else_->exec(f) : Flow::Normal;
}

Flow CaseNode::exec(Frame& f) const {
  const Value selector = selector_->eval(f);
  try {
    for (const Branch& branch : branches_) {
      for (const CaseLabelNode& label : branch.labels) {
        const Value value = label.value->eval(f);
        bool match = false;
        if (label.isRelation) {
          match = ops::holds(label.relation, selector, value);
        } else if (label.high) {
          match = ops::inRange(selector, value, label.high->eval(f));
        } else {
          match = ops::equal(selector, value);
        }
        if (match) return branch.body ? branch.body->exec(f) : Flow::Normal;
      }
    }
  } catch (const HaltSignal&) {
    throw;
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
  return else_ ? else_->exec(f) : Flow::Normal;
}

Flow ForNode::exec(Frame& f) const {
  const Value from = from_->eval(f);
  const Value to = to_->eval(f);
  const Value step = step_ ? step_->eval(f) : Value(down_ ? -1 : 1);
  Value& counter = var_->storage(f);
  try {
    if (!(from.isInteger() || from.isEmpty()) || !(to.isInteger() || to.isEmpty()) || !step.isInteger())
      return execFloat(f, counter, from.toDouble(), to.toDouble(), step.toDouble());
  } catch (const HaltSignal&) {
    throw;
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
  const std::int64_t last = to.toInt(), by = step.rawInt();
  std::int64_t i = from.toInt();
  for (;;) {
    if (by > 0 ? i > last : by < 0 ? i < last : false) break;
    counter = Value(i);
    const Flow flow = body_->exec(f);
    if (flow == Flow::Break) break;
    if (flow == Flow::Exit) return flow;
    f.run->checkHalt();
    // The body may have changed the counter (Basic allows it).
    const Value& now = var_->storage(f);
    const std::int64_t current = now.isInteger() ? now.rawInt() : now.toInt();
    if (__builtin_add_overflow(current, by, &i)) break;
  }
  return Flow::Normal;
}

Flow ForNode::execFloat(Frame& f, Value&, double from, double to, double step) const {
  for (double x = from; step > 0 ? x <= to : step < 0 ? x >= to : true;) {
    var_->storage(f) = Value(x);
    const Flow flow = body_->exec(f);
    if (flow == Flow::Break) break;
    if (flow == Flow::Exit) return flow;
    f.run->checkHalt();
    x = var_->storage(f).toDouble() + step;
  }
  return Flow::Normal;
}

Flow ForEachNode::exec(Frame& f) const {
  const Value collection = collection_->eval(f);
  std::vector<Value> items;
  if (collection.isArray()) {
    items = collection.rawArray().items;
  } else if (collection.isObject() && collection.rawObject()) {
    QObject* object = collection.rawObject();
    const Member count = findMember(object->metaObject(), QStringLiteral("count"));
    const ClassDef* cls = classOf(object);
    const Property* items_ = cls ? cls->defaultProperty() : nullptr;
    if (!count.property || !count.property->get || !items_)
      failAtNode(pos,
                 QStringLiteral("Über ein Objekt der Klasse %1 kann For Each nicht laufen").arg(classNameOf(object)));
    CallContext ctx(*f.run);
    const std::int64_t n = count.property->get(ctx, object, {}).toInt();
    for (std::int64_t i = 0; i < n; ++i) {
      Value index(i);
      items.push_back(items_->get(ctx, object, Args(&index, 1)));
    }
  } else if (!collection.isEmpty()) {
    failAtNode(pos, QStringLiteral("For Each braucht ein Array oder eine Liste"));
  }
  for (Value& item : items) {
    var_->assign(f, std::move(item));
    const Flow flow = body_->exec(f);
    if (flow == Flow::Break) break;
    if (flow == Flow::Exit) return flow;
    f.run->checkHalt();
  }
  return Flow::Normal;
}

bool LoopNode::keepGoing(Frame& f) const {
  if (!cond_) return true;
  return truth(f, *cond_) != until_;
}

Flow LoopNode::exec(Frame& f) const {
  if (testFirst_ && !keepGoing(f)) return Flow::Normal;
  for (;;) {
    const Flow flow = body_->exec(f);
    if (flow == Flow::Break) break;
    if (flow == Flow::Exit) return flow;
    f.run->checkHalt();
    if (!keepGoing(f)) break;
  }
  return Flow::Normal;
}

Flow WithNode::exec(Frame& f) const {
  for (const auto& [slot, expr] : objects_) {
    const Value v = expr->eval(f);
    if (!v.isObject() || !v.rawObject())
      failAtNode(expr->pos, QStringLiteral("'with' braucht ein zugewiesenes Objekt"));
    slot->storage(f) = v;
  }
  struct Clear {
    const WithNode& node;
    Frame& f;
    ~Clear() {
      for (const auto& entry : node.objects_) entry.first->storage(f) = Value();
    }
  } clear{*this, f};
  return body_->exec(f);
}

Flow TryExceptNode::exec(Frame& f) const {
  try {
    return body_->exec(f);
  } catch (const ScriptError& e) {
    return handle(f, e);
  } catch (const HaltSignal&) {
    throw;
  } catch (const std::exception& e) {
    return handle(f, asScriptError(e, pos));
  }
}

Flow TryExceptNode::handle(Frame& f, const ScriptError& error) const {
  Run& run = *f.run;
  run.handling.push_back(&error);
  struct Pop {
    Run& run;
    ~Pop() { run.handling.pop_back(); }
  } pop{run};
  for (const Handler& h : handlers_) {
    if (h.cls && !errorIsA(error, h.cls)) continue;
    if (h.variable) {
      QObject* object = error.object();
      if (!object) {
        const ClassDef* cls = findClass(error.className());
        auto* made = new ScriptException(cls ? cls : findClass(QStringLiteral("Exception")), error.message());
        run.instance->adopted.emplace_back(made);
        object = made;
      }
      h.variable->storage(f) = Value(object);
    }
    return h.body ? h.body->exec(f) : Flow::Normal;
  }
  if (else_) return else_->exec(f);
  if (!handlers_.empty()) throw error;  // no handler matched: the error goes on
  return Flow::Normal;
}

Flow TryFinallyNode::exec(Frame& f) const {
  Flow flow;
  try {
    flow = body_->exec(f);
  } catch (...) {
    finally_->exec(f);
    throw;
  }
  const Flow after = finally_->exec(f);
  return after != Flow::Normal ? after : flow;
}

Flow RaiseNode::exec(Frame& f) const {
  if (!exception_) {
    if (f.run->handling.empty())
      failAtNode(pos, QStringLiteral("'raise' ohne Ausnahme steht nur in einem except-Block"));
    throw *f.run->handling.back();
  }
  const Value v = exception_->eval(f);
  if (v.isObject()) {
    auto* e = qobject_cast<ScriptException*>(v.rawObject());
    if (!e) failAtNode(pos, QStringLiteral("'raise' braucht ein Exception-Objekt"));
    ScriptError error(e->scriptClass()->name(), e->message());
    error.setObject(e);
    error.setPosition(pos.row, pos.col);
    throw error;
  }
  ScriptError error(v.toString());
  error.setPosition(pos.row, pos.col);
  throw error;
}

Flow ExitNode::exec(Frame& f) const {
  if (value_) result_->assign(f, value_->eval(f));
  return Flow::Exit;
}

Flow DimNode::exec(Frame& f) const {
  for (const Entry& e : entries_) {
    Value& target = e.var->storage(f);
    if (!e.upperBounds.empty()) {
      std::vector<std::pair<std::int64_t, std::int64_t>> bounds;
      for (const ExprNodePtr& b : e.upperBounds) bounds.emplace_back(0, b->eval(f).toInt());
      Value fresh;
      try {
        fresh = makeArray(bounds, e.element);
      } catch (const std::exception& ex) {
        throw asScriptError(ex, pos);
      }
      if (preserve_ && target.isArray()) {
        // ReDim Preserve keeps the elements that still fit (first dimension).
        ArrayData& to = fresh.mutableArray();
        const ArrayData& from = target.rawArray();
        for (std::size_t i = 0; i < to.items.size() && i < from.items.size(); ++i) to.items[i] = from.items[i];
      }
      target = std::move(fresh);
    } else if (e.init) {
      target = e.init->eval(f);
    }
  }
  return Flow::Normal;
}

}  // namespace velmora::script::detail
