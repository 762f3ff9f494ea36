#include "platform/script/qt_adapter.h"

#include "platform/script/script_error.h"

#include <QDateTime>
#include <QMetaMethod>
#include <QMetaProperty>

#include <unordered_map>

namespace velmora::script::detail {

namespace {

constexpr int kMaxInvokeArgs = 10;

// The members the adapter made, by meta-object and lower-case name; they
// live as long as the program.
struct AdapterCache {
  std::unordered_map<QString, std::unique_ptr<Method>> methods;
  std::unordered_map<QString, std::unique_ptr<Property>> properties;
};

std::unordered_map<const QMetaObject*, std::unique_ptr<AdapterCache>>& caches() {
  static std::unordered_map<const QMetaObject*, std::unique_ptr<AdapterCache>> c;
  return c;
}

bool scriptCallable(const QMetaMethod& m) {
  return m.access() == QMetaMethod::Public &&
         (m.methodType() == QMetaMethod::Method || m.methodType() == QMetaMethod::Slot);
}

Value invoke(const QMetaMethod& method, QObject* self, Args args) {
  std::vector<QVariant> values;
  values.reserve(args.size());
  QGenericArgument generic[kMaxInvokeArgs];
  for (int i = 0; i < method.parameterCount(); ++i) {
    values.push_back(toQtVariant(args[std::size_t(i)], method.parameterMetaType(i)));
    generic[i] = QGenericArgument(method.parameterMetaType(i).name(), values.back().data());
  }
  const QMetaType returnType = method.returnMetaType();
  const bool hasResult = returnType.isValid() && returnType.id() != QMetaType::Void;
  QVariant result = hasResult ? QVariant(returnType) : QVariant();
  const QGenericReturnArgument ret =
      hasResult ? QGenericReturnArgument(returnType.name(), result.data()) : QGenericReturnArgument();
  const bool ok = method.invoke(self, Qt::DirectConnection, ret, generic[0], generic[1], generic[2], generic[3],
                                generic[4], generic[5], generic[6], generic[7], generic[8], generic[9]);
  if (!ok)
    throw ScriptError(
        QStringLiteral("Die Methode %1 ließ sich nicht aufrufen").arg(QString::fromLatin1(method.name())));
  return hasResult ? Value::fromVariant(result) : Value();
}

std::unique_ptr<Method> methodFor(const QMetaObject* meta, const QString& lowerName) {
  std::vector<int> overloads;
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod m = meta->method(i);
    if (scriptCallable(m) && QString::fromLatin1(m.name()).toLower() == lowerName &&
        m.parameterCount() <= kMaxInvokeArgs)
      overloads.push_back(i);
  }
  if (overloads.empty()) return nullptr;
  int minArgs = kMaxInvokeArgs, maxArgs = 0;
  for (int i : overloads) {
    minArgs = std::min(minArgs, meta->method(i).parameterCount());
    maxArgs = std::max(maxArgs, meta->method(i).parameterCount());
  }
  auto method = std::make_unique<Method>();
  method->name = QString::fromLatin1(meta->method(overloads.front()).name());
  method->minArgs = minArgs;
  method->maxArgs = maxArgs;
  method->call = [meta, overloads](CallContext&, QObject* self, Args args) -> Value {
    // The overload with as many parameters as arguments, the last one
    // declared winning (moc lists cloned default-argument overloads last).
    for (auto it = overloads.rbegin(); it != overloads.rend(); ++it) {
      const QMetaMethod m = meta->method(*it);
      if (std::size_t(m.parameterCount()) == args.size()) return invoke(m, self, args);
    }
    throw ScriptError(QStringLiteral("Falsche Anzahl von Parametern"));
  };
  return method;
}

std::unique_ptr<Property> propertyFor(const QMetaObject* meta, const QString& lowerName) {
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    if (QString::fromLatin1(p.name()).toLower() != lowerName) continue;
    auto property = std::make_unique<Property>();
    property->name = QString::fromLatin1(p.name());
    if (p.isReadable()) {
      property->get = [p](CallContext&, QObject* self, Args) { return Value::fromVariant(p.read(self)); };
    }
    if (p.isWritable()) {
      property->set = [p](CallContext&, QObject* self, Args, const Value& value) {
        if (!p.write(self, toQtVariant(value, p.metaType())))
          throw ScriptError(QStringLiteral("Der Eigenschaft %1 kann dieser Wert nicht zugewiesen werden")
                                .arg(QString::fromLatin1(p.name())));
      };
    }
    return property;
  }
  return nullptr;
}

QDateTime dateTimeOf(const Value& value) {
  if (value.isEmpty() || value.isNull()) return QDateTime();
  const QVariant v = (value.isDate() ? value : Value::date(value.toDouble())).toVariant();
  return v.toDateTime();
}

}  // namespace

Member qtMember(const QMetaObject* meta, const QString& lowerName) {
  std::unique_ptr<AdapterCache>& cache = caches()[meta];
  if (!cache) cache = std::make_unique<AdapterCache>();
  if (const auto it = cache->properties.find(lowerName); it != cache->properties.end())
    return Member{nullptr, it->second.get()};
  if (const auto it = cache->methods.find(lowerName); it != cache->methods.end())
    return Member{it->second.get(), nullptr};
  if (auto p = propertyFor(meta, lowerName)) {
    const Property* raw = p.get();
    cache->properties.emplace(lowerName, std::move(p));
    return Member{nullptr, raw};
  }
  if (auto m = methodFor(meta, lowerName)) {
    const Method* raw = m.get();
    cache->methods.emplace(lowerName, std::move(m));
    return Member{raw, nullptr};
  }
  return {};
}

QVariant toQtVariant(const Value& value, QMetaType type) {
  const Value& v = value.isRef() ? *value.refTarget() : value;
  switch (type.id()) {
    case QMetaType::QVariant: return QVariant::fromValue(v.toVariant());
    case QMetaType::QString: return v.toString();
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: return v.toInt32();
    case QMetaType::UInt: return uint(v.toInt());
    case QMetaType::LongLong: return qlonglong(v.toInt());
    case QMetaType::ULongLong: return qulonglong(v.toInt());
    case QMetaType::Double: return v.toDouble();
    case QMetaType::Float: return float(v.toDouble());
    case QMetaType::QDateTime: return dateTimeOf(v);
    case QMetaType::QDate: return dateTimeOf(v).date();
    case QMetaType::QTime: return dateTimeOf(v).time();
    case QMetaType::QStringList: {
      QStringList list;
      if (v.isArray())
        for (const Value& item : v.rawArray().items) list.append(item.toString());
      else if (!v.isEmpty())
        list.append(v.toString());
      return list;
    }
    default: break;
  }
  if (type.flags().testFlag(QMetaType::PointerToQObject)) {
    QObject* object = v.toObject();
    if (object && type.metaObject() && !object->metaObject()->inherits(type.metaObject()))
      throw ScriptError(QStringLiteral("Ein Objekt der Klasse %1 wird erwartet")
                            .arg(QString::fromLatin1(type.metaObject()->className())));
    return QVariant(type, &object);
  }
  if (type.flags().testFlag(QMetaType::IsEnumeration)) {
    QVariant i = v.toInt32();
    if (i.convert(type)) return i;
  }
  QVariant converted = v.toVariant();
  if (converted.convert(type)) return converted;
  throw ScriptError::typeCast(v.typeName(), QString::fromLatin1(type.name()));
}

}  // namespace velmora::script::detail
