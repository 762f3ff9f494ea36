#include "platform/script/binding.h"

#include "platform/script/builtin_classes.h"
#include "platform/script/qt_adapter.h"
#include "platform/script/script_error.h"
#include "platform/script/script_exception.h"

#include <unordered_map>

namespace velmora::script {

namespace {

// Every ClassDef of the program, by lower-case name and by meta-object. The
// maps own their entries and never drop them, so pointers stay valid.
struct ClassRegistry {
  std::unordered_map<QString, std::unique_ptr<ClassDef>> byName;
  QHash<const QMetaObject*, ClassDef*> byMeta;
  // findMember results by meta-object and name; cleared whenever a class changes.
  QHash<QPair<const QMetaObject*, QString>, Member> members;
};

ClassRegistry& registry() {
  static ClassRegistry r;
  return r;
}

void membersChanged() { registry().members.clear(); }

QHash<QString, std::shared_ptr<const Library>>& libraries() {
  static QHash<QString, std::shared_ptr<const Library>> l;
  return l;
}

// Stores `item` under `key` so that pointers to the stored value stay valid:
// a second definition overwrites the first in place.
template <typename T>
T& storeStable(std::unordered_map<QString, std::unique_ptr<T>>& map, const QString& key, T item) {
  auto it = map.find(key);
  if (it == map.end())
    it = map.emplace(key, std::make_unique<T>(std::move(item))).first;
  else
    *it->second = std::move(item);
  return *it->second;
}

}  // namespace

ClassDef::ClassDef(QString name, const ClassDef* parent, const QMetaObject* meta)
    : name_(std::move(name)), parent_(parent), meta_(meta) {}

bool ClassDef::inheritsFrom(const ClassDef* other) const {
  for (const ClassDef* c = this; c; c = c->parent_)
    if (c == other) return true;
  return false;
}

ClassDef& ClassDef::method(const QString& name, int minArgs, int maxArgs, NativeFunction call, std::uint64_t byRef) {
  storeStable(methods_, name.toLower(), Method{name, minArgs, maxArgs, byRef, std::move(call), false});
  membersChanged();
  return *this;
}

ClassDef& ClassDef::constructor(const QString& name, int minArgs, int maxArgs, NativeFunction call) {
  storeStable(methods_, name.toLower(), Method{name, minArgs, maxArgs, 0, std::move(call), true});
  membersChanged();
  return *this;
}

ClassDef& ClassDef::property(const QString& name, PropertyGetter get, PropertySetter set) {
  return indexedProperty(name, 0, std::move(get), std::move(set));
}

ClassDef& ClassDef::indexedProperty(const QString& name, int indexCount, PropertyGetter get, PropertySetter set,
                                    bool isDefault) {
  storeStable(properties_, name.toLower(), Property{name, indexCount, std::move(get), std::move(set)});
  if (isDefault) defaultProperty_ = name.toLower();
  membersChanged();
  return *this;
}

ClassDef& ClassDef::factory(ObjectFactory make) {
  factory_ = std::move(make);
  return *this;
}

Member ClassDef::find(const QString& lowerName) const {
  for (const ClassDef* c = this; c; c = c->parent_) {
    if (const auto it = c->methods_.find(lowerName); it != c->methods_.end()) return Member{it->second.get(), nullptr};
    if (const auto it = c->properties_.find(lowerName); it != c->properties_.end())
      return Member{nullptr, it->second.get()};
  }
  return {};
}

const Property* ClassDef::defaultProperty() const {
  for (const ClassDef* c = this; c; c = c->parent_) {
    if (c->defaultProperty_.isEmpty()) continue;
    if (const auto it = c->properties_.find(c->defaultProperty_); it != c->properties_.end()) return it->second.get();
  }
  return nullptr;
}

ClassDef& defineClass(const QString& name, const ClassDef* parent, const QMetaObject* meta) {
  ClassRegistry& r = registry();
  const QString key = name.toLower();
  auto it = r.byName.find(key);
  if (it != r.byName.end()) return *it->second;
  auto cls = std::make_unique<ClassDef>(name, parent, meta);
  ClassDef& ref = *cls;
  r.byName.emplace(key, std::move(cls));
  if (meta && !r.byMeta.contains(meta)) r.byMeta.insert(meta, &ref);
  membersChanged();
  return ref;
}

const ClassDef* findClass(const QString& name) {
  defineBuiltinClasses();
  const auto it = registry().byName.find(name.toLower());
  return it == registry().byName.end() ? nullptr : it->second.get();
}

namespace {

const ClassDef* classForMeta(const QMetaObject* meta) {
  const ClassRegistry& r = registry();
  for (const QMetaObject* m = meta; m; m = m->superClass())
    if (ClassDef* c = r.byMeta.value(m)) return c;
  return nullptr;
}

}  // namespace

const ClassDef* classOf(const QObject* object) {
  if (!object) return nullptr;
  if (const ClassDef* own = detail::scriptClassOverride(object)) return own;
  return classForMeta(object->metaObject());
}

bool objectIsA(const QObject* object, const ClassDef* cls) {
  if (!object || !cls) return false;
  if (const ClassDef* c = classOf(object); c && c->inheritsFrom(cls)) return true;
  return cls->metaObject() && object->metaObject()->inherits(cls->metaObject());
}

QString classNameOf(const QObject* object) {
  if (!object) return QString();
  const ClassDef* c = classOf(object);
  // A class without a definition of its own keeps its C++ name.
  if (!c || c->metaObject() != object->metaObject()) {
    if (!detail::scriptClassOverride(object)) return QString::fromLatin1(object->metaObject()->className());
  }
  return c->name();
}

Member findMember(const QMetaObject* meta, const QString& lowerName) {
  ClassRegistry& r = registry();
  const QPair<const QMetaObject*, QString> key(meta, lowerName);
  if (const auto it = r.members.constFind(key); it != r.members.cend()) return *it;
  Member m;
  if (const ClassDef* cls = classForMeta(meta)) m = cls->find(lowerName);
  if (!m.found()) m = detail::qtMember(meta, lowerName);
  r.members.insert(key, m);
  return m;
}

void throwWrongObject(const QObject* object, const char* expectedClass) {
  throw ScriptError(QStringLiteral("Ein Objekt der Klasse %1 wird erwartet, nicht %2")
                        .arg(QString::fromLatin1(expectedClass), object ? classNameOf(object) : QStringLiteral("nil")));
}

// ---- Library ----

void Library::addClass(const ClassDef& cls) { classes_.insert(cls.name().toLower(), &cls); }

void Library::addFunction(const QString& name, int minArgs, int maxArgs, NativeFunction call, std::uint64_t byRef) {
  functions_.insert(name.toLower(), Method{name, minArgs, maxArgs, byRef, std::move(call), false});
}

void Library::addConstant(const QString& name, const Value& value) { constants_.insert(name.toLower(), value); }

void Library::addEnumeration(const QString&, std::initializer_list<std::pair<const char*, std::int64_t>> items) {
  for (const auto& [name, value] : items) addConstant(QString::fromLatin1(name), Value(value));
}

void Library::addProperty(const QString& name, PropertyGetter get, PropertySetter set) {
  properties_.insert(name.toLower(), Property{name, 0, std::move(get), std::move(set)});
}

const ClassDef* Library::findClass(const QString& lowerName) const { return classes_.value(lowerName); }

const Method* Library::findFunction(const QString& lowerName) const {
  const auto it = functions_.constFind(lowerName);
  return it == functions_.cend() ? nullptr : &*it;
}

const Value* Library::findConstant(const QString& lowerName) const {
  const auto it = constants_.constFind(lowerName);
  return it == constants_.cend() ? nullptr : &*it;
}

const Property* Library::findProperty(const QString& lowerName) const {
  const auto it = properties_.constFind(lowerName);
  return it == properties_.cend() ? nullptr : &*it;
}

void registerLibrary(std::shared_ptr<const Library> library) {
  if (!library || library->name().isEmpty()) return;
  libraries().insert(library->name().toLower(), library);
  for (const QString& alias : library->aliases()) libraries().insert(alias.toLower(), library);
}

std::shared_ptr<const Library> findLibrary(const QString& name) { return libraries().value(name.toLower()); }

// ---- argument helpers ----

QString argString(Args args, std::size_t i, const QString& fallback) {
  return i < args.size() ? args[i].toString() : fallback;
}

std::int64_t argInt(Args args, std::size_t i, std::int64_t fallback) {
  return i < args.size() ? args[i].toInt() : fallback;
}

double argDouble(Args args, std::size_t i, double fallback) { return i < args.size() ? args[i].toDouble() : fallback; }

bool argBool(Args args, std::size_t i, bool fallback) { return i < args.size() ? args[i].toBool() : fallback; }

QObject* argObject(Args args, std::size_t i) { return i < args.size() ? args[i].toObject() : nullptr; }

}  // namespace velmora::script
