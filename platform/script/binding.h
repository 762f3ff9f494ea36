#pragma once

#include "platform/script/value.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

// The binding interface: how C++ makes classes, methods, properties,
// constructors, global functions and properties, constants and
// enumerations known to scripts.
//
// A native class is a QObject class. Its ClassDef gives it a script name, a
// parent class and the members registered here; beyond them, scripts reach
// the Q_PROPERTYs and the Q_INVOKABLE methods and public slots of the object's
// meta-object under their own names (the Qt adapter), so a QObject with
// published properties needs no further entries. Names are case-insensitive.
//
// ClassDefs live for the whole program in one registry: defining a class a
// second time returns the first definition (members added again replace
// the old ones), so a library may set itself up on every run.
//
// A Library is a set of entries a scripter can be given (Scripter::
// addLibrary) and, when it has a name and is registered, that a script can
// ask for with "uses". Libraries are kept by shared pointer; a compiled
// program keeps the libraries it was compiled with.
//
// Native routines get their arguments by position as Values (Args). An
// argument registered as by-reference is written back to the script's
// variable after the call: the routine assigns to args[i]. The engine checks
// the number of arguments before the call. A routine reports failure by
// throwing ScriptError (or any std::exception), which the script can catch.
namespace velmora::script {

class ClassDef;
class Scripter;
class ScriptCallback;

namespace detail {
struct Run;
}

using Args = std::span<Value>;

// What a native routine may use of the script that calls it.
class CallContext {
 public:
  CallContext(detail::Run& run, const ClassDef* targetClass = nullptr) : run_(run), targetClass_(targetClass) {}

  // The scripter whose program runs (nullptr once it is gone).
  Scripter* scripter() const;
  // For constructors: the class named in the call (TButton in TButton.Create).
  const ClassDef* targetClass() const { return targetClass_; }
  // Text for the scripter's output (WriteLn).
  void output(const QString& text) const;
  // A routine of the running program, to be called later (an event handler).
  // Raises ScriptError when the program has no routine of that name.
  ScriptCallback callback(const QString& routineName) const;
  // The message and class of the exception the script is handling (empty
  // outside an except block).
  QString handledExceptionMessage() const;
  QString handledExceptionClass() const;
  // An object the script made: freed with the program's run state unless it
  // has a QObject parent by then (native code that keeps an object parents it).
  void adopt(QObject* object) const;
  // Ends the run at once (the script's Halt); finally blocks still run.
  [[noreturn]] void halt() const;

 private:
  detail::Run& run_;
  const ClassDef* targetClass_ = nullptr;
};

using NativeFunction = std::function<Value(CallContext& ctx, QObject* self, Args args)>;
using PropertyGetter = std::function<Value(CallContext& ctx, QObject* self, Args index)>;
using PropertySetter = std::function<void(CallContext& ctx, QObject* self, Args index, const Value& value)>;

// Makes a new object of a class for its constructor; `owner` may be nullptr.
using ObjectFactory = std::function<QObject*(QObject* owner)>;

inline constexpr int kAnyCount = -1;

struct Method {
  QString name;
  int minArgs = 0;
  int maxArgs = 0;          // kAnyCount: no limit
  std::uint64_t byRef = 0;  // bit i set: argument i is written back
  NativeFunction call;
  bool constructor = false;  // called on the class (TStringList.Create)
};

struct Property {
  QString name;
  int indexCount = 0;  // arguments in brackets: Strings[i], Values['key']
  PropertyGetter get;  // empty: cannot be read
  PropertySetter set;  // empty: read-only
};

// What a name on an object is: a method or a property (one of them set).
struct Member {
  const Method* method = nullptr;
  const Property* property = nullptr;
  bool found() const { return method || property; }
};

class ClassDef {
 public:
  // Use defineClass(); the registry owns every ClassDef.
  ClassDef(QString name, const ClassDef* parent, const QMetaObject* meta);

  const QString& name() const { return name_; }
  const ClassDef* parent() const { return parent_; }
  const QMetaObject* metaObject() const { return meta_; }
  // True for this class and its descendants.
  bool inheritsFrom(const ClassDef* other) const;

  ClassDef& method(const QString& name, int minArgs, int maxArgs, NativeFunction call, std::uint64_t byRef = 0);
  ClassDef& method(const QString& name, int argCount, NativeFunction call) {
    return method(name, argCount, argCount, std::move(call));
  }
  // A constructor; without a factory of its own it calls the class factory.
  ClassDef& constructor(const QString& name, int minArgs, int maxArgs, NativeFunction call);
  ClassDef& property(const QString& name, PropertyGetter get, PropertySetter set = {});
  ClassDef& indexedProperty(const QString& name, int indexCount, PropertyGetter get, PropertySetter set = {},
                            bool isDefault = false);
  // How TComponent.Create(Owner) and friends make an object of this class.
  ClassDef& factory(ObjectFactory make);
  const ObjectFactory& objectFactory() const { return factory_; }

  // Own members first, then those of the parents.
  Member find(const QString& lowerName) const;
  // The default indexed property (obj[i]) of this class or a parent.
  const Property* defaultProperty() const;

 private:
  QString name_;
  const ClassDef* parent_ = nullptr;
  const QMetaObject* meta_ = nullptr;
  // By lower-case name. Node-based maps of owned entries: a member keeps its
  // address when others are added, and a redefinition overwrites it in place.
  std::unordered_map<QString, std::unique_ptr<Method>> methods_;
  std::unordered_map<QString, std::unique_ptr<Property>> properties_;
  QString defaultProperty_;
  ObjectFactory factory_;
};

// Defines (or finds) the class `name`. `meta` ties it to a QObject class
// (nullptr for a class that only structures the hierarchy, like TPersistent);
// a meta-object belongs to one class only.
ClassDef& defineClass(const QString& name, const ClassDef* parent, const QMetaObject* meta = nullptr);
template <typename T>
ClassDef& defineClass(const QString& name, const ClassDef* parent) {
  return defineClass(name, parent, &T::staticMetaObject);
}
const ClassDef* findClass(const QString& name);

// The class scripts see for an object: the class of the nearest meta-object
// in its chain that has one (every QObject is at least a TComponent).
const ClassDef* classOf(const QObject* object);
// Whether the object is of the class or a descendant (by class and by C++ type).
bool objectIsA(const QObject* object, const ClassDef* cls);
// The script-visible class name of an object.
QString classNameOf(const QObject* object);

// A member of an object by its meta-object: the registered members of its
// class and parents, then the Qt adapter. The pointers stay valid for the
// program's life.
Member findMember(const QMetaObject* meta, const QString& lowerName);

class Library {
 public:
  explicit Library(QString name = QString()) : name_(std::move(name)) {}
  virtual ~Library() = default;

  // The name scripts use in "uses" (empty: only a scripter can be given it).
  const QString& name() const { return name_; }
  // Further names the library answers to in "uses".
  void addAlias(const QString& name) { aliases_.append(name); }
  const QStringList& aliases() const { return aliases_; }

  // Makes the class visible to scripts under its name (the class itself is
  // defined with defineClass; several libraries may publish one class).
  void addClass(const ClassDef& cls);
  void addFunction(const QString& name, int minArgs, int maxArgs, NativeFunction call, std::uint64_t byRef = 0);
  void addConstant(const QString& name, const Value& value);
  // An enumeration: each identifier becomes a constant.
  void addEnumeration(const QString& typeName, std::initializer_list<std::pair<const char*, std::int64_t>> items);
  void addProperty(const QString& name, PropertyGetter get, PropertySetter set = {});

  const ClassDef* findClass(const QString& lowerName) const;
  const Method* findFunction(const QString& lowerName) const;
  const Value* findConstant(const QString& lowerName) const;
  const Property* findProperty(const QString& lowerName) const;

 private:
  QString name_;
  QStringList aliases_;
  QHash<QString, const ClassDef*> classes_;
  QHash<QString, Method> functions_;
  QHash<QString, Value> constants_;
  QHash<QString, Property> properties_;
};

// The libraries a script may name in "uses", by name and alias.
void registerLibrary(std::shared_ptr<const Library> library);
std::shared_ptr<const Library> findLibrary(const QString& name);

// Argument helpers for native routines: arguments that are missing give the
// fallback; the conversions raise ScriptError as Value's do.
QString argString(Args args, std::size_t i, const QString& fallback = QString());
std::int64_t argInt(Args args, std::size_t i, std::int64_t fallback = 0);
double argDouble(Args args, std::size_t i, double fallback = 0);
bool argBool(Args args, std::size_t i, bool fallback = false);
QObject* argObject(Args args, std::size_t i);

[[noreturn]] void throwWrongObject(const QObject* object, const char* expectedClass);

// The object a method runs on as T; raises ScriptError when it is not one.
template <typename T>
T& self(QObject* object) {
  if (T* t = qobject_cast<T*>(object)) return *t;
  throwWrongObject(object, T::staticMetaObject.className());
}

}  // namespace velmora::script
