#include "platform/script/system_library.h"

#include "platform/script/builtin_classes.h"
#include "platform/script/locale_text.h"
#include "platform/script/script_error.h"
#include "platform/script/value_ops.h"

#include <QRandomGenerator>

#include <cmath>

// The routines every script has without naming a library: the language's
// own (Length, Inc, High, Chr, WriteLn ...; in Basic Len, Mid, UBound ...),
// the variant and variant-array routines, and the exception helpers.
namespace velmora::script {

namespace {

using Fn = NativeFunction;

const Value& plain(const Value& v) { return v.isRef() ? *v.refTarget() : v; }

void requireArray(const Value& v, const char* routine) {
  if (!v.isArray())
    throw ScriptError(
        QStringLiteral("%1 braucht ein Array, nicht einen Wert vom Typ %2").arg(QLatin1String(routine), v.typeName()));
}

// The array of dimension `dim` (1 = the outermost) of a nested array.
const ArrayData& dimension(const Value& v, std::int64_t dim, const char* routine) {
  const Value* cur = &v;
  requireArray(*cur, routine);
  for (std::int64_t d = 1; d < dim; ++d) {
    if (cur->rawArray().items.empty() || !cur->rawArray().items.front().isArray())
      throw ScriptError(QStringLiteral("%1: das Array hat keine Dimension %2").arg(QLatin1String(routine)).arg(dim));
    cur = &cur->rawArray().items.front();
  }
  return cur->rawArray();
}

std::int64_t highBound(const ArrayData& a) { return a.low + std::int64_t(a.items.size()) - 1; }

Value resized(const Value& v, std::int64_t length, const char* routine) {
  if (length < 0 || length > 10'000'000)
    throw ScriptError(QStringLiteral("ERangeError"),
                      QStringLiteral("%1: ungültige Länge %2").arg(QLatin1String(routine)).arg(length));
  if (v.isString() || v.isEmpty()) {
    QString s = v.toString();
    if (s.size() > length)
      s.truncate(qsizetype(length));
    else
      s += QString(qsizetype(length) - s.size(), u' ');
    return Value(std::move(s));
  }
  requireArray(v, routine);
  Value copy = v;
  ArrayData& a = copy.mutableArray();
  a.items.resize(std::size_t(length), a.fill);
  return copy;
}

// Pascal's Copy: characters from `index` (from 1), at most `count`.
QString copyText(const QString& s, std::int64_t index, std::int64_t count) {
  if (index < 1) index = 1;
  if (count <= 0 || index > s.size()) return QString();
  return s.mid(qsizetype(index - 1), qsizetype(std::min<std::int64_t>(count, s.size())));
}

Value numberOf(const Value& v) {
  const Value& p = plain(v);
  if (p.isString()) return p.toDouble();
  return p;
}

std::int64_t varType(const Value& v) {
  switch (plain(v).kind()) {
    case Value::Kind::Empty: return 0;
    case Value::Kind::Null: return 1;
    case Value::Kind::Integer: return 3;
    case Value::Kind::Float: return 5;
    case Value::Kind::Date: return 7;
    case Value::Kind::Boolean: return 11;
    case Value::Kind::Object: return 9;
    case Value::Kind::String: return 256;
    case Value::Kind::Array: return 0x2000 | 12;
    case Value::Kind::Ref: break;
  }
  return 12;
}

void writeText(CallContext& ctx, Args a, bool newline) {
  QString text;
  for (const Value& v : a) text += plain(v).toString();
  if (newline) text += u'\n';
  ctx.output(text);
}

void addCommon(Library& lib) {
  addBuiltinClasses(lib);
  lib.addFunction(QStringLiteral("WriteLn"), 0, kAnyCount, [](CallContext& ctx, QObject*, Args a) {
    writeText(ctx, a, true);
    return Value();
  });
  lib.addFunction(QStringLiteral("Write"), 0, kAnyCount, [](CallContext& ctx, QObject*, Args a) {
    writeText(ctx, a, false);
    return Value();
  });
  lib.addFunction(QStringLiteral("Chr"), 1, 1, [](CallContext&, QObject*, Args a) {
    const std::int64_t code = a[0].toInt();
    if (code < 0 || code > 0xFFFF)
      throw ScriptError(QStringLiteral("ERangeError"), QStringLiteral("Chr(%1) gibt es nicht").arg(code));
    return Value(QString(QChar(char16_t(code))));
  });
  lib.addFunction(QStringLiteral("Assigned"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    return Value(v.isObject() && v.rawObject() != nullptr);
  });
  lib.addFunction(QStringLiteral("Abs"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value n = numberOf(a[0]);
    if (n.isInteger()) return n.rawInt() < 0 ? ops::negate(n) : n;
    return Value(std::fabs(n.toDouble()));
  });
  lib.addFunction(QStringLiteral("Round"), 1, 1, [](CallContext&, QObject*, Args a) {
    // Half to even, as the runtime rounds.
    return Value(std::int64_t(std::nearbyint(a[0].toDouble())));
  });
  lib.addFunction(QStringLiteral("Exp"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::exp(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("Sin"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::sin(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("Cos"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::cos(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("Randomize"), 0, 0, [](CallContext&, QObject*, Args) { return Value(); });
  lib.addFunction(QStringLiteral("VarArrayCreate"), 1, 2, [](CallContext&, QObject*, Args a) {
    const Value& b = plain(a[0]);
    requireArray(b, "VarArrayCreate");
    const auto& items = b.rawArray().items;
    if (items.empty() || items.size() % 2 != 0)
      throw ScriptError(QStringLiteral("VarArrayCreate braucht Paare von Grenzen"));
    std::vector<std::pair<std::int64_t, std::int64_t>> bounds;
    for (std::size_t i = 0; i < items.size(); i += 2) bounds.emplace_back(items[i].toInt(), items[i + 1].toInt());
    std::function<Value(std::size_t)> build = [&](std::size_t d) -> Value {
      if (d == bounds.size()) return Value();
      const auto [lo, hi] = bounds[d];
      if (hi - lo + 1 < 0 || hi - lo > 10'000'000)
        throw ScriptError(QStringLiteral("Ungültige Feldgrenzen %1..%2").arg(lo).arg(hi));
      return Value::array(std::vector<Value>(std::size_t(hi - lo + 1), build(d + 1)), int(lo));
    };
    return build(0);
  });
  lib.addFunction(QStringLiteral("VarArrayOf"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    requireArray(v, "VarArrayOf");
    return Value::array(v.rawArray().items);
  });
  lib.addFunction(QStringLiteral("VarArrayHighBound"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(highBound(dimension(plain(a[0]), a[1].toInt(), "VarArrayHighBound")));
  });
  lib.addFunction(QStringLiteral("VarArrayLowBound"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(std::int64_t(dimension(plain(a[0]), a[1].toInt(), "VarArrayLowBound").low));
  });
  lib.addFunction(QStringLiteral("VarArrayDimCount"), 1, 1, [](CallContext&, QObject*, Args a) {
    std::int64_t n = 0;
    for (const Value* v = &plain(a[0]); v->isArray(); v = &v->rawArray().items.front()) {
      ++n;
      if (v->rawArray().items.empty()) break;
    }
    return Value(n);
  });
  lib.addFunction(QStringLiteral("VarIsArray"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).isArray()); });
  lib.addFunction(QStringLiteral("VarIsNull"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).isNull()); });
  lib.addFunction(QStringLiteral("VarIsEmpty"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).isEmpty()); });
  lib.addFunction(QStringLiteral("VarToStr"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).toString()); });
  lib.addFunction(QStringLiteral("VarType"), 1, 1, [](CallContext&, QObject*, Args a) { return Value(varType(a[0])); });
  lib.addFunction(QStringLiteral("ExceptionMessage"), 0, 0,
                  [](CallContext& ctx, QObject*, Args) { return Value(ctx.handledExceptionMessage()); });
  lib.addFunction(QStringLiteral("ExceptionClassName"), 0, 0,
                  [](CallContext& ctx, QObject*, Args) { return Value(ctx.handledExceptionClass()); });
  lib.addFunction(QStringLiteral("Halt"), 0, 0, [](CallContext& ctx, QObject*, Args) -> Value { ctx.halt(); });
  lib.addConstant(QStringLiteral("Unassigned"), Value());
  lib.addConstant(QStringLiteral("MaxInt"), Value(2147483647));
  lib.addEnumeration(QStringLiteral("TVarType"), {{"varEmpty", 0},
                                                  {"varNull", 1},
                                                  {"varSmallint", 2},
                                                  {"varInteger", 3},
                                                  {"varSingle", 4},
                                                  {"varDouble", 5},
                                                  {"varCurrency", 6},
                                                  {"varDate", 7},
                                                  {"varOleStr", 8},
                                                  {"varDispatch", 9},
                                                  {"varBoolean", 11},
                                                  {"varVariant", 12},
                                                  {"varString", 256},
                                                  {"varArray", 0x2000}});
}

void addPascal(Library& lib) {
  lib.addConstant(QStringLiteral("True"), Value(true));
  lib.addConstant(QStringLiteral("False"), Value(false));
  lib.addConstant(QStringLiteral("Null"), Value::null());
  lib.addFunction(QStringLiteral("Length"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    if (v.isArray()) return Value(std::int64_t(v.rawArray().items.size()));
    return Value(std::int64_t(v.toString().size()));
  });
  lib.addFunction(QStringLiteral("High"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    if (v.isArray()) return Value(highBound(v.rawArray()));
    return Value(std::int64_t(v.toString().size()));
  });
  lib.addFunction(QStringLiteral("Low"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    return Value(std::int64_t(v.isArray() ? v.rawArray().low : 1));
  });
  lib.addFunction(
      QStringLiteral("SetLength"), 2, 3,
      [](CallContext&, QObject*, Args a) {
        a[0] = resized(plain(a[0]), a[1].toInt(), "SetLength");
        if (a.size() == 3) {
          ArrayData& rows = a[0].mutableArray();
          for (Value& row : rows.items)
            row = resized(row.isArray() ? row : Value::array({}), a[2].toInt(), "SetLength");
        }
        return Value();
      },
      1);
  lib.addFunction(QStringLiteral("Copy"), 2, 3, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    const std::int64_t count = a.size() > 2 ? a[2].toInt() : std::numeric_limits<int>::max();
    if (v.isArray()) {
      const ArrayData& arr = v.rawArray();
      const std::int64_t from = std::max<std::int64_t>(a[1].toInt() - arr.low, 0);
      std::vector<Value> items;
      for (std::int64_t i = from; i < std::int64_t(arr.items.size()) && i - from < count; ++i)
        items.push_back(arr.items[std::size_t(i)]);
      return Value::array(std::move(items), 0, arr.fill);
    }
    return Value(copyText(v.toString(), a[1].toInt(), count));
  });
  lib.addFunction(QStringLiteral("Pos"), 2, 3, [](CallContext&, QObject*, Args a) {
    const qsizetype from = a.size() > 2 ? qsizetype(std::max<std::int64_t>(a[2].toInt() - 1, 0)) : 0;
    return Value(std::int64_t(a[1].toString().indexOf(a[0].toString(), from) + 1));
  });
  lib.addFunction(
      QStringLiteral("Delete"), 3, 3,
      [](CallContext&, QObject*, Args a) {
        QString s = a[0].toString();
        const std::int64_t index = a[1].toInt(), count = a[2].toInt();
        if (index >= 1 && index <= s.size() && count > 0) s.remove(qsizetype(index - 1), qsizetype(count));
        a[0] = Value(std::move(s));
        return Value();
      },
      1);
  lib.addFunction(
      QStringLiteral("Insert"), 3, 3,
      [](CallContext&, QObject*, Args a) {
        QString s = a[1].toString();
        const std::int64_t index = std::clamp<std::int64_t>(a[2].toInt(), 1, s.size() + 1);
        s.insert(qsizetype(index - 1), a[0].toString());
        a[1] = Value(std::move(s));
        return Value();
      },
      2);
  const auto step = [](int sign) {
    return [sign](CallContext&, QObject*, Args a) {
      const Value by = a.size() > 1 ? a[1] : Value(1);
      a[0] = sign > 0 ? ops::add(plain(a[0]).isEmpty() ? Value(0) : a[0], by) : ops::subtract(a[0], by);
      return Value();
    };
  };
  lib.addFunction(QStringLiteral("Inc"), 1, 2, step(1), 1);
  lib.addFunction(QStringLiteral("Dec"), 1, 2, step(-1), 1);
  lib.addFunction(QStringLiteral("Ord"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    if (v.isBoolean()) return Value(v.rawBool() ? 1 : 0);
    if (v.isString()) {
      if (v.rawString().isEmpty()) throw ScriptError(QStringLiteral("Ord braucht ein Zeichen"));
      return Value(std::int64_t(v.rawString()[0].unicode()));
    }
    return Value(v.toInt());
  });
  lib.addFunction(QStringLiteral("UpCase"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(a[0].toString().toUpper()); });
  lib.addFunction(QStringLiteral("Trunc"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::int64_t(std::trunc(a[0].toDouble()))); });
  lib.addFunction(QStringLiteral("Int"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::trunc(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("Frac"), 1, 1, [](CallContext&, QObject*, Args a) {
    const double d = a[0].toDouble();
    return Value(d - std::trunc(d));
  });
  lib.addFunction(QStringLiteral("Sqr"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value n = numberOf(a[0]);
    return ops::multiply(n, n);
  });
  lib.addFunction(QStringLiteral("Sqrt"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::sqrt(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("Ln"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::log(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("ArcTan"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::atan(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("Pi"), 0, 0, [](CallContext&, QObject*, Args) { return Value(M_PI); });
  lib.addFunction(QStringLiteral("Power"), 2, 2, [](CallContext&, QObject*, Args a) { return ops::power(a[0], a[1]); });
  lib.addFunction(QStringLiteral("Odd"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value((a[0].toInt() & 1) != 0); });
  lib.addFunction(QStringLiteral("Succ"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return ops::add(a[0], Value(1)); });
  lib.addFunction(QStringLiteral("Pred"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return ops::subtract(a[0], Value(1)); });
  lib.addFunction(QStringLiteral("Max"), 2, 2, [](CallContext&, QObject*, Args a) {
    const auto c = ops::compare(a[0], a[1]);
    return c && *c >= 0 ? a[0] : a[1];
  });
  lib.addFunction(QStringLiteral("Min"), 2, 2, [](CallContext&, QObject*, Args a) {
    const auto c = ops::compare(a[0], a[1]);
    return c && *c <= 0 ? a[0] : a[1];
  });
  lib.addFunction(QStringLiteral("Random"), 0, 1, [](CallContext&, QObject*, Args a) {
    if (a.empty()) return Value(QRandomGenerator::global()->generateDouble());
    const std::int64_t range = a[0].toInt();
    return Value(range > 0 ? std::int64_t(QRandomGenerator::global()->bounded(quint64(range))) : std::int64_t(0));
  });
}

void addBasic(Library& lib) {
  const auto text = [](QString (*fn)(const QString&)) {
    return [fn](CallContext&, QObject*, Args a) { return Value(fn(a[0].toString())); };
  };
  lib.addFunction(QStringLiteral("Len"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::int64_t(a[0].toString().size())); });
  lib.addFunction(QStringLiteral("Mid"), 2, 3, [](CallContext&, QObject*, Args a) {
    const std::int64_t count = a.size() > 2 ? a[2].toInt() : std::numeric_limits<int>::max();
    return Value(copyText(a[0].toString(), a[1].toInt(), count));
  });
  lib.addFunction(QStringLiteral("Left"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(a[0].toString().left(qsizetype(std::max<std::int64_t>(a[1].toInt(), 0))));
  });
  lib.addFunction(QStringLiteral("Right"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(a[0].toString().right(qsizetype(std::max<std::int64_t>(a[1].toInt(), 0))));
  });
  lib.addFunction(QStringLiteral("InStr"), 2, 3, [](CallContext&, QObject*, Args a) {
    // InStr([start,] text, part)
    const bool withStart = a.size() == 3;
    const qsizetype start = withStart ? qsizetype(std::max<std::int64_t>(a[0].toInt() - 1, 0)) : 0;
    const QString s = a[withStart ? 1 : 0].toString(), part = a[withStart ? 2 : 1].toString();
    return Value(std::int64_t(s.indexOf(part, start) + 1));
  });
  lib.addFunction(QStringLiteral("UCase"), 1, 1, text([](const QString& s) { return s.toUpper(); }));
  lib.addFunction(QStringLiteral("LCase"), 1, 1, text([](const QString& s) { return s.toLower(); }));
  lib.addFunction(QStringLiteral("Trim"), 1, 1, text([](const QString& s) { return s.trimmed(); }));
  lib.addFunction(QStringLiteral("LTrim"), 1, 1, text([](const QString& s) {
                    qsizetype i = 0;
                    while (i < s.size() && s[i].isSpace()) ++i;
                    return s.mid(i);
                  }));
  lib.addFunction(QStringLiteral("RTrim"), 1, 1, text([](const QString& s) {
                    qsizetype n = s.size();
                    while (n > 0 && s[n - 1].isSpace()) --n;
                    return s.left(n);
                  }));
  lib.addFunction(QStringLiteral("StrReverse"), 1, 1, text([](const QString& s) {
                    QString r = s;
                    std::reverse(r.begin(), r.end());
                    return r;
                  }));
  lib.addFunction(QStringLiteral("Space"), 1, 1, [](CallContext&, QObject*, Args a) {
    return Value(QString(qsizetype(std::clamp<std::int64_t>(a[0].toInt(), 0, 1'000'000)), u' '));
  });
  lib.addFunction(QStringLiteral("Replace"), 3, 3, [](CallContext&, QObject*, Args a) {
    QString s = a[0].toString();
    const QString find = a[1].toString();
    if (!find.isEmpty()) s.replace(find, a[2].toString());
    return Value(std::move(s));
  });
  lib.addFunction(QStringLiteral("Split"), 1, 2, [](CallContext&, QObject*, Args a) {
    const QString delimiter = a.size() > 1 ? a[1].toString() : QStringLiteral(" ");
    std::vector<Value> parts;
    for (const QString& part : a[0].toString().split(delimiter)) parts.emplace_back(part);
    return Value::array(std::move(parts));
  });
  lib.addFunction(QStringLiteral("Join"), 1, 2, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    requireArray(v, "Join");
    QStringList parts;
    for (const Value& item : v.rawArray().items) parts.append(item.toString());
    return Value(parts.join(a.size() > 1 ? a[1].toString() : QStringLiteral(" ")));
  });
  lib.addFunction(QStringLiteral("Asc"), 1, 1, [](CallContext&, QObject*, Args a) {
    const QString s = a[0].toString();
    if (s.isEmpty()) throw ScriptError(QStringLiteral("Asc braucht ein Zeichen"));
    return Value(std::int64_t(s[0].unicode()));
  });
  lib.addFunction(QStringLiteral("CStr"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).toString()); });
  const auto toInteger = [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).toInt()); };
  lib.addFunction(QStringLiteral("CInt"), 1, 1, toInteger);
  lib.addFunction(QStringLiteral("CLng"), 1, 1, toInteger);
  lib.addFunction(QStringLiteral("CDbl"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).toDouble()); });
  lib.addFunction(QStringLiteral("CBool"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).toBool()); });
  lib.addFunction(QStringLiteral("CDate"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    if (!v.isString()) return Value::date(v.toDouble());
    if (const auto d = localetext::textToDateTime(v.rawString())) return Value::date(*d);
    throw ScriptError::convert(QStringLiteral("'%1' ist kein gültiges Datum").arg(v.rawString()));
  });
  lib.addFunction(QStringLiteral("Val"), 1, 1, [](CallContext&, QObject*, Args a) {
    // The number at the start of the text ("12abc" gives 12), 0 without one.
    const QString s = a[0].toString().trimmed();
    qsizetype n = 0;
    while (n < s.size() && (s[n].isDigit() || s[n] == u'.' || (n == 0 && (s[n] == u'-' || s[n] == u'+')))) ++n;
    bool ok = false;
    const double d = s.left(n).toDouble(&ok);
    return ok ? (d == std::trunc(d) && std::fabs(d) < 9e15 ? Value(std::int64_t(d)) : Value(d)) : Value(0);
  });
  lib.addFunction(QStringLiteral("IsNull"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).isNull()); });
  lib.addFunction(QStringLiteral("IsEmpty"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).isEmpty()); });
  lib.addFunction(QStringLiteral("IsObject"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).isObject()); });
  lib.addFunction(QStringLiteral("IsArray"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(plain(a[0]).isArray()); });
  lib.addFunction(QStringLiteral("IsNumeric"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value& v = plain(a[0]);
    if (v.isInteger() || v.isFloat()) return Value(true);
    if (!v.isString()) return Value(false);
    return Value(localetext::textToFloat(v.rawString()).has_value() ||
                 localetext::textToInteger(v.rawString()).has_value());
  });
  lib.addFunction(QStringLiteral("UBound"), 1, 2, [](CallContext&, QObject*, Args a) {
    return Value(highBound(dimension(plain(a[0]), a.size() > 1 ? a[1].toInt() : 1, "UBound")));
  });
  lib.addFunction(QStringLiteral("LBound"), 1, 2, [](CallContext&, QObject*, Args a) {
    return Value(std::int64_t(dimension(plain(a[0]), a.size() > 1 ? a[1].toInt() : 1, "LBound").low));
  });
  lib.addFunction(QStringLiteral("Array"), 0, kAnyCount, [](CallContext&, QObject*, Args a) {
    std::vector<Value> items;
    for (const Value& v : a) items.push_back(plain(v));
    return Value::array(std::move(items));
  });
  lib.addFunction(QStringLiteral("Int"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::floor(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("Fix"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::trunc(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("Sgn"), 1, 1, [](CallContext&, QObject*, Args a) {
    const double d = a[0].toDouble();
    return Value(d > 0 ? 1 : d < 0 ? -1 : 0);
  });
  lib.addFunction(QStringLiteral("Sqr"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(std::sqrt(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("Rnd"), 0, 1,
                  [](CallContext&, QObject*, Args) { return Value(QRandomGenerator::global()->generateDouble()); });
  lib.addFunction(QStringLiteral("Print"), 0, kAnyCount, [](CallContext& ctx, QObject*, Args a) {
    writeText(ctx, a, true);
    return Value();
  });
  lib.addConstant(QStringLiteral("vbCrLf"), Value(QStringLiteral("\r\n")));
  lib.addConstant(QStringLiteral("vbNewLine"), Value(QStringLiteral("\r\n")));
  lib.addConstant(QStringLiteral("vbCr"), Value(QStringLiteral("\r")));
  lib.addConstant(QStringLiteral("vbLf"), Value(QStringLiteral("\n")));
  lib.addConstant(QStringLiteral("vbTab"), Value(QStringLiteral("\t")));
  lib.addConstant(QStringLiteral("vbNullString"), Value(QString()));
}

}  // namespace

std::shared_ptr<const Library> systemLibrary(bool basic) {
  static const std::shared_ptr<const Library> pascal = [] {
    auto lib = std::make_shared<Library>(QStringLiteral("System"));
    addCommon(*lib);
    addPascal(*lib);
    return lib;
  }();
  static const std::shared_ptr<const Library> basicLib = [] {
    auto lib = std::make_shared<Library>(QStringLiteral("System"));
    addCommon(*lib);
    addBasic(*lib);
    return lib;
  }();
  return basic ? basicLib : pascal;
}

}  // namespace velmora::script
