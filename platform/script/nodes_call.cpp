#include "platform/script/binding.h"
#include "platform/script/nodes.h"

namespace velmora::script::detail {

namespace {

constexpr int kMaxCallDepth = 1000;
constexpr std::ptrdiff_t kStackBudget = 3 * 1024 * 1024;

// Script calls nest C++ calls; both the depth and the stack they use are
// bounded, across nested runs too, so that a runaway recursion becomes a
// script error instead of a crash.
thread_local int callDepth = 0;
thread_local const char* stackBase = nullptr;

class CallDepthGuard {
 public:
  explicit CallDepthGuard(ast::Pos pos) {
    const char marker = 0;
    if (callDepth == 0) stackBase = &marker;
    if (callDepth >= kMaxCallDepth || stackBase - &marker > kStackBudget)
      failAtNode(pos, QStringLiteral("Stapelüberlauf: die Aufrufe sind zu tief verschachtelt"));
    ++callDepth;
  }
  ~CallDepthGuard() { --callDepth; }
  CallDepthGuard(const CallDepthGuard&) = delete;
  CallDepthGuard& operator=(const CallDepthGuard&) = delete;
};

// The evaluated arguments of a native call, inline for the usual few.
class ArgValues {
 public:
  explicit ArgValues(std::size_t count) : count_(count) {
    if (count > kInline) heap_.resize(count);
  }
  Value* data() { return count_ > kInline ? heap_.data() : inline_; }
  Value& operator[](std::size_t i) { return data()[i]; }
  Args args() { return Args(data(), count_); }

 private:
  static constexpr std::size_t kInline = 6;
  Value inline_[kInline];
  std::vector<Value> heap_;
  std::size_t count_;
};

void checkCount(ast::Pos pos, const QString& name, std::size_t count, int minArgs, int maxArgs) {
  if (int(count) < minArgs) failAtNode(pos, QStringLiteral("Zu wenige Parameter für '%1'").arg(name));
  if (maxArgs != kAnyCount && int(count) > maxArgs)
    failAtNode(pos, QStringLiteral("Zu viele Parameter für '%1'").arg(name));
}

Value callNative(Frame& f, ast::Pos pos, const Method& method, QObject* self, const ArgNodes& nodes,
                 const ClassDef* cls) {
  checkCount(pos, method.name, nodes.size(), method.minArgs, method.maxArgs);
  ArgValues values(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) values[i] = nodes[i]->eval(f);
  CallContext ctx(*f.run, cls);
  Value result;
  try {
    result = method.call(ctx, self, values.args());
  } catch (const HaltSignal&) {
    throw;
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
  if (method.byRef) {
    for (std::size_t i = 0; i < nodes.size() && i < 64; ++i) {
      if (!(method.byRef & (std::uint64_t(1) << i))) continue;
      if (!nodes[i]->assignable())
        failAtNode(nodes[i]->pos, QStringLiteral("'%1' braucht hier eine Variable").arg(method.name));
      nodes[i]->assign(f, std::move(values[i]));
    }
  }
  if (method.constructor && result.isObject()) ctx.adopt(result.rawObject());
  return result;
}

std::vector<Value> evalAll(Frame& f, const ArgNodes& nodes) {
  std::vector<Value> values;
  values.reserve(nodes.size());
  for (const ExprNodePtr& n : nodes) values.push_back(n->eval(f));
  return values;
}

QObject* objectOf(ast::Pos pos, const Value& v, const QString& memberName) {
  const Value& value = v.isRef() ? *v.refTarget() : v;
  if (value.isObject()) {
    if (QObject* o = value.rawObject()) return o;
    failAtNode(pos, QStringLiteral("Das Objekt ist nicht zugewiesen (nil): Zugriff auf '%1'").arg(memberName));
  }
  if (value.isEmpty() || value.isNull())
    failAtNode(pos, QStringLiteral("Das Objekt ist nicht zugewiesen: Zugriff auf '%1'").arg(memberName));
  failAtNode(pos,
             QStringLiteral("'%1' verlangt ein Objekt, nicht einen Wert vom Typ %2").arg(memberName, value.typeName()));
}

Member lookupMember(ast::Pos pos, QObject* object, const QString& lower, const QString& name,
                    const QMetaObject*& cacheMeta, Member& cache) {
  const QMetaObject* meta = object->metaObject();
  if (meta == cacheMeta) return cache;
  const Member m = findMember(meta, lower);
  if (!m.found()) failAtNode(pos, QStringLiteral("Die Klasse %1 hat kein Element '%2'").arg(classNameOf(object), name));
  cacheMeta = meta;
  cache = m;
  return m;
}

Value getProperty(Frame& f, ast::Pos pos, QObject* object, const Property& p, Args index) {
  if (!p.get) failAtNode(pos, QStringLiteral("Die Eigenschaft %1 kann nicht gelesen werden").arg(p.name));
  CallContext ctx(*f.run);
  try {
    return p.get(ctx, object, index);
  } catch (const HaltSignal&) {
    throw;
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
}

void setProperty(Frame& f, ast::Pos pos, QObject* object, const Property& p, Args index, const Value& v) {
  if (!p.set) failAtNode(pos, QStringLiteral("Die Eigenschaft %1 ist schreibgeschützt").arg(p.name));
  CallContext ctx(*f.run);
  try {
    p.set(ctx, object, index, v);
  } catch (const HaltSignal&) {
    throw;
  } catch (const std::exception& e) {
    throw asScriptError(e, pos);
  }
}

// A member used without arguments: a property's value, or a method called
// without parentheses.
Value readMember(Frame& f, ast::Pos pos, QObject* object, const Member& m) {
  if (m.property) {
    if (m.property->indexCount > 0)
      failAtNode(pos, QStringLiteral("Die Eigenschaft %1 braucht einen Index").arg(m.property->name));
    return getProperty(f, pos, object, *m.property, {});
  }
  static const ArgNodes none;
  return callNative(f, pos, *m.method, object, none, nullptr);
}

void writeMember(Frame& f, ast::Pos pos, QObject* object, const Member& m, const Value& v) {
  if (!m.property) failAtNode(pos, QStringLiteral("Der Methode %1 kann nichts zugewiesen werden").arg(m.method->name));
  if (m.property->indexCount > 0)
    failAtNode(pos, QStringLiteral("Die Eigenschaft %1 braucht einen Index").arg(m.property->name));
  setProperty(f, pos, object, *m.property, {}, v);
}

Value indexValue(ast::Pos pos, const Value& base, std::vector<Value>& idx, bool basic, Frame& f);

// obj.M(args): a method, or an indexed property read with the arguments.
Value invokeMember(Frame& f, ast::Pos pos, QObject* object, const Member& m, const ArgNodes& args, bool basic) {
  if (m.method) return callNative(f, pos, *m.method, object, args, nullptr);
  std::vector<Value> idx = evalAll(f, args);
  if (m.property->indexCount == int(idx.size())) return getProperty(f, pos, object, *m.property, Args(idx));
  if (m.property->indexCount == 0) return indexValue(pos, getProperty(f, pos, object, *m.property, {}), idx, basic, f);
  failAtNode(
      pos, QStringLiteral("Die Eigenschaft %1 braucht %2 Index(e)").arg(m.property->name).arg(m.property->indexCount));
}

void writeIndexedMember(Frame& f, ast::Pos pos, QObject* object, const Member& m, const ArgNodes& args,
                        const Value& v) {
  if (!m.property || m.property->indexCount != int(args.size()))
    failAtNode(pos, QStringLiteral("Diesem Ausdruck kann nichts zugewiesen werden"));
  std::vector<Value> idx = evalAll(f, args);
  setProperty(f, pos, object, *m.property, Args(idx), v);
}

const Property& defaultPropertyOf(ast::Pos pos, QObject* object) {
  const ClassDef* cls = classOf(object);
  const Property* p = cls ? cls->defaultProperty() : nullptr;
  if (!p) failAtNode(pos, QStringLiteral("Die Klasse %1 hat keine Standardeigenschaft").arg(classNameOf(object)));
  return *p;
}

std::int64_t elementIndex(ast::Pos pos, const ArrayData& a, const Value& index) {
  const std::int64_t i = index.toInt() - a.low;
  if (i < 0 || i >= std::int64_t(a.items.size())) {
    ScriptError e(QStringLiteral("ERangeError"), QStringLiteral("Der Index %1 liegt außerhalb der Feldgrenzen %2..%3")
                                                     .arg(index.toInt())
                                                     .arg(a.low)
                                                     .arg(a.low + std::int64_t(a.items.size()) - 1));
    e.setPosition(pos.row, pos.col);
    throw e;
  }
  return i;
}

Value indexValue(ast::Pos pos, const Value& base, std::vector<Value>& idx, bool basic, Frame& f) {
  const Value* cur = &base;
  for (std::size_t k = 0; k < idx.size(); ++k) {
    const Value& v = cur->isRef() ? *cur->refTarget() : *cur;
    if (v.isArray()) {
      cur = &v.rawArray().items[std::size_t(elementIndex(pos, v.rawArray(), idx[k]))];
      continue;
    }
    if (v.isString() && !basic && idx.size() - k == 1) {
      const std::int64_t i = idx[k].toInt();
      if (i < 1 || i > v.rawString().size())
        failAtNode(pos, QStringLiteral("Der Index %1 liegt außerhalb der Zeichenkette (Länge %2)")
                            .arg(i)
                            .arg(v.rawString().size()));
      return Value(QString(v.rawString()[qsizetype(i - 1)]));
    }
    if (v.isObject() && v.rawObject()) {
      QObject* object = v.rawObject();
      const Property& p = defaultPropertyOf(pos, object);
      const std::size_t n = std::size_t(std::max(p.indexCount, 1));
      if (idx.size() - k < n) failAtNode(pos, QStringLiteral("Zu wenige Indizes"));
      Value result = getProperty(f, pos, object, p, Args(idx.data() + k, n));
      std::vector<Value> rest(idx.begin() + std::ptrdiff_t(k + n), idx.end());
      return rest.empty() ? result : indexValue(pos, result, rest, basic, f);
    }
    failAtNode(pos, QStringLiteral("Ein Wert vom Typ %1 hat keine Elemente").arg(v.typeName()));
  }
  return *cur;
}

}  // namespace

// ---- routine and native calls ----

Value RoutineCallNode::eval(Frame& f) const {
  Run& run = *f.run;
  run.checkHalt();
  CallDepthGuard depth(pos);
  const RoutineCode& r = *routine_;
  const std::size_t params = r.byRef.size();
  const FrameScope scope(run.stack, r.localCount);
  Value* locals = scope.values();
  // A var parameter refers to the caller's variable; any other assignable
  // argument (an array element, a property) is copied in and out.
  std::uint64_t copyBack = 0;
  for (std::size_t i = 0; i < params; ++i) {
    if (i >= args_.size()) {
      locals[i] = r.defaults[i]->eval(f);
    } else if (r.byRef[i]) {
      if (Value* p = args_[i]->place(f)) {
        locals[i] = Value::ref(p);
      } else {
        locals[i] = args_[i]->eval(f);
        if (args_[i]->assignable() && i < 64) copyBack |= std::uint64_t(1) << i;
      }
    } else {
      locals[i] = args_[i]->eval(f);
    }
  }
  for (std::size_t i = params; i < std::size_t(r.localCount); ++i) locals[i] = r.localInit[i - params];
  Frame callee{&run, locals, f.globals};
  r.body->exec(callee);
  for (std::size_t i = 0; copyBack && i < params; ++i)
    if (copyBack & (std::uint64_t(1) << i)) args_[i]->assign(f, std::move(locals[i]));
  return r.resultSlot >= 0 ? resolve(locals[r.resultSlot]) : Value();
}

Value NativeCallNode::eval(Frame& f) const { return callNative(f, pos, *method_, nullptr, args_, class_); }

// ---- members ----

Value MemberNode::eval(Frame& f) const {
  QObject* object = objectOf(pos, object_->eval(f), name_);
  return readMember(f, pos, object, lookupMember(pos, object, lower_, name_, cacheMeta_, cacheMember_));
}

void MemberNode::assign(Frame& f, Value v) const {
  QObject* object = objectOf(pos, object_->eval(f), name_);
  writeMember(f, pos, object, lookupMember(pos, object, lower_, name_, cacheMeta_, cacheMember_), v);
}

Value MemberCallNode::eval(Frame& f) const {
  QObject* object = objectOf(pos, object_->eval(f), name_);
  const Member m = lookupMember(pos, object, lower_, name_, cacheMeta_, cacheMember_);
  return invokeMember(f, pos, object, m, args_, true);
}

void MemberCallNode::assign(Frame& f, Value v) const {
  QObject* object = objectOf(pos, object_->eval(f), name_);
  writeIndexedMember(f, pos, object, lookupMember(pos, object, lower_, name_, cacheMeta_, cacheMember_), args_, v);
}

// ---- indexes ----

std::vector<Value> IndexNode::evalIndexes(Frame& f) const { return evalAll(f, indexes_); }

Value IndexNode::eval(Frame& f) const {
  if (!member_.isEmpty()) {
    QObject* object = objectOf(pos, base_->eval(f), member_);
    const Member m = findMember(object->metaObject(), lower_);
    if (!m.found())
      failAtNode(pos, QStringLiteral("Die Klasse %1 hat kein Element '%2'").arg(classNameOf(object), member_));
    return invokeMember(f, pos, object, m, indexes_, basic_);
  }
  const Value base = base_->eval(f);
  std::vector<Value> idx = evalIndexes(f);
  return indexValue(pos, base, idx, basic_, f);
}

Value* IndexNode::elementPlace(Frame& f) const {
  if (!member_.isEmpty()) return nullptr;
  std::vector<Value> idx = evalIndexes(f);
  Value* base = writePlace(f, *base_);
  if (!base) return nullptr;
  Value* cur = base;
  for (const Value& i : idx) {
    Value& v = resolve(*cur);
    if (!v.isArray()) return nullptr;
    ArrayData& a = v.mutableArray();
    cur = &a.items[std::size_t(elementIndex(pos, a, i))];
  }
  return cur;
}

void IndexNode::assign(Frame& f, Value v) const {
  if (!member_.isEmpty()) {
    QObject* object = objectOf(pos, base_->eval(f), member_);
    const Member m = findMember(object->metaObject(), lower_);
    if (!m.found())
      failAtNode(pos, QStringLiteral("Die Klasse %1 hat kein Element '%2'").arg(classNameOf(object), member_));
    writeIndexedMember(f, pos, object, m, indexes_, v);
    return;
  }
  std::vector<Value> idx = evalIndexes(f);
  Value* place = writePlace(f, *base_);
  Value baseValue;
  if (!place) {
    baseValue = base_->eval(f);
    place = &baseValue;
  }
  Value* cur = place;
  for (std::size_t k = 0; k < idx.size(); ++k) {
    Value& target = resolve(*cur);
    if (target.isArray()) {
      ArrayData& a = target.mutableArray();
      cur = &a.items[std::size_t(elementIndex(pos, a, idx[k]))];
      continue;
    }
    if (target.isString() && !basic_ && k + 1 == idx.size() && place != &baseValue) {
      const std::int64_t i = idx[k].toInt();
      QString s = target.rawString();
      if (i < 1 || i > s.size())
        failAtNode(pos,
                   QStringLiteral("Der Index %1 liegt außerhalb der Zeichenkette (Länge %2)").arg(i).arg(s.size()));
      const QString c = v.toString();
      if (c.size() != 1) failAtNode(pos, QStringLiteral("Ein einzelnes Zeichen wird erwartet"));
      s[qsizetype(i - 1)] = c[0];
      target = Value(std::move(s));
      return;
    }
    if (target.isObject() && target.rawObject()) {
      QObject* object = target.rawObject();
      const Property& p = defaultPropertyOf(pos, object);
      const std::size_t n = std::size_t(std::max(p.indexCount, 1));
      if (idx.size() - k != n) failAtNode(pos, QStringLiteral("Falsche Anzahl von Indizes"));
      setProperty(f, pos, object, p, Args(idx.data() + k, n), v);
      return;
    }
    failAtNode(pos, QStringLiteral("Ein Wert vom Typ %1 hat keine Elemente").arg(target.typeName()));
  }
  if (place == &baseValue) failAtNode(pos, QStringLiteral("Diesem Ausdruck kann nichts zugewiesen werden"));
  *cur = std::move(v);
}

// ---- with ----

QObject* WithNameNode::target(Frame& f, Member* member) const {
  for (const auto& [global, slot] : slots_) {
    const Value& v = (global ? f.globals : f.locals)[slot];
    QObject* object = v.isObject() ? v.rawObject() : nullptr;
    if (!object) continue;
    const Member m = findMember(object->metaObject(), lower_);
    if (m.found()) {
      *member = m;
      return object;
    }
  }
  return nullptr;
}

Value WithNameNode::eval(Frame& f) const {
  Member m;
  if (QObject* object = target(f, &m)) {
    return call_ ? invokeMember(f, pos, object, m, args_, false) : readMember(f, pos, object, m);
  }
  if (fallback_) return fallback_->eval(f);
  failAtNode(pos, QStringLiteral("Unbekannter Bezeichner: %1").arg(name_));
}

void WithNameNode::assign(Frame& f, Value v) const {
  Member m;
  if (QObject* object = target(f, &m)) {
    if (call_)
      writeIndexedMember(f, pos, object, m, args_, v);
    else
      writeMember(f, pos, object, m, v);
    return;
  }
  if (fallback_ && fallback_->assignable()) {
    fallback_->assign(f, std::move(v));
    return;
  }
  failAtNode(pos, fallback_ ? QStringLiteral("Diesem Ausdruck kann nichts zugewiesen werden")
                            : QStringLiteral("Unbekannter Bezeichner: %1").arg(name_));
}

}  // namespace velmora::script::detail
