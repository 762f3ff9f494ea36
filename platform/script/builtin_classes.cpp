#include "platform/script/builtin_classes.h"

#include "platform/script/callback.h"
#include "platform/script/script_error.h"
#include "platform/script/script_exception.h"

#include <QVariant>

namespace velmora::script {

namespace {

// The exception classes the engine's own errors and the library routines
// raise, each after its parent.
constexpr std::pair<const char*, const char*> kExceptionFamily[] = {
    {"EAbort", "Exception"},
    {"EConvertError", "Exception"},
    {"EListError", "Exception"},
    {"EStringListError", "EListError"},
    {"EIntError", "Exception"},
    {"EDivByZero", "EIntError"},
    {"ERangeError", "EIntError"},
    {"EMathError", "Exception"},
    {"EZeroDivide", "EMathError"},
    {"EVariantError", "Exception"},
    {"EVariantTypeCastError", "EVariantError"},
    {"EInvalidCast", "Exception"},
    {"EDatabaseError", "Exception"},
    {"EInOutError", "Exception"},
};

// Frees an object; one that sends an event to a running handler (or holds
// such a sender) goes when the handler has returned.
void freeObject(QObject* object) {
  if (!object) return;
  if (inDispatch(object))
    object->deleteLater();
  else
    delete object;
}

Value newObject(CallContext& ctx, Args args) {
  const ClassDef* cls = ctx.targetClass();
  for (const ClassDef* c = cls; c; c = c->parent()) {
    if (c->objectFactory()) return Value(c->objectFactory()(argObject(args, 0)));
  }
  throw ScriptError(
      QStringLiteral("Von der Klasse %1 lassen sich keine Objekte erzeugen").arg(cls ? cls->name() : QString()));
}

// The components an object owns: its children of a class scripts know
// (not the parts Qt or the engine keep inside a widget).
QObjectList componentsOf(const QObject* object) {
  QObjectList out;
  for (QObject* child : object->children()) {
    if (child->objectName().startsWith(QLatin1String("velmora"))) continue;
    const ClassDef* cls = classOf(child);
    if (cls && cls->metaObject() == child->metaObject()) out.append(child);
  }
  return out;
}

QObject* childAt(QObject* object, std::int64_t index) {
  const QObjectList children = componentsOf(object);
  if (index < 0 || index >= children.size())
    throw ScriptError(QStringLiteral("EListError"),
                      QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
  return children[qsizetype(index)];
}

void defineObjectClasses() {
  ClassDef& tobject = defineClass(QStringLiteral("TObject"), nullptr);
  tobject.constructor(QStringLiteral("Create"), 0, 1,
                      [](CallContext& ctx, QObject*, Args a) { return newObject(ctx, a); });
  tobject.method(QStringLiteral("Free"), 0, [](CallContext&, QObject* self, Args) {
    freeObject(self);
    return Value();
  });
  tobject.method(QStringLiteral("Destroy"), 0, [](CallContext&, QObject* self, Args) {
    freeObject(self);
    return Value();
  });
  tobject.method(QStringLiteral("ClassName"), 0,
                 [](CallContext&, QObject* self, Args) { return Value(classNameOf(self)); });
  tobject.method(QStringLiteral("InheritsFrom"), 1, [](CallContext&, QObject* self, Args a) {
    return Value(objectIsA(self, findClass(a[0].toString())));
  });

  ClassDef& persistent = defineClass(QStringLiteral("TPersistent"), &tobject);
  ClassDef& component = defineClass(QStringLiteral("TComponent"), &persistent, &QObject::staticMetaObject);
  component.factory([](QObject* owner) { return new QObject(owner); });
  component.property(
      QStringLiteral("Name"), [](CallContext&, QObject* self, Args) { return Value(self->objectName()); },
      [](CallContext&, QObject* self, Args, const Value& v) { self->setObjectName(v.toString()); });
  component.property(QStringLiteral("Owner"), [](CallContext&, QObject* self, Args) { return Value(self->parent()); });
  component.property(
      QStringLiteral("Tag"),
      [](CallContext&, QObject* self, Args) { return Value(self->property("Tag").toLongLong()); },
      [](CallContext&, QObject* self, Args, const Value& v) { self->setProperty("Tag", qlonglong(v.toInt())); });
  component.property(QStringLiteral("ComponentCount"),
                     [](CallContext&, QObject* self, Args) { return Value(std::int64_t(componentsOf(self).size())); });
  component.indexedProperty(QStringLiteral("Components"), 1,
                            [](CallContext&, QObject* self, Args i) { return Value(childAt(self, i[0].toInt())); });
  component.method(QStringLiteral("FindComponent"), 1, [](CallContext&, QObject* self, Args a) {
    const QString name = a[0].toString();
    for (QObject* child : componentsOf(self))
      if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return Value(child);
    return Value::nil();
  });
}

void defineExceptionClasses() {
  ClassDef& exception = defineClass(QStringLiteral("Exception"), findClass(QStringLiteral("TObject")),
                                    &ScriptException::staticMetaObject);
  exception.constructor(QStringLiteral("Create"), 1, 1, [](CallContext& ctx, QObject*, Args a) {
    return Value(new ScriptException(ctx.targetClass(), a[0].toString()));
  });
  exception.property(
      QStringLiteral("Message"),
      [](CallContext&, QObject* self, Args) { return Value(script::self<ScriptException>(self).message()); },
      [](CallContext&, QObject* self, Args, const Value& v) {
        script::self<ScriptException>(self).setMessage(v.toString());
      });
  for (const auto& [name, parent] : kExceptionFamily)
    defineClass(QString::fromLatin1(name), findClass(QString::fromLatin1(parent)));
}

}  // namespace

void defineBuiltinClasses() {
  // A plain flag, set first: the definitions look classes up themselves,
  // and every lookup comes here (main thread only).
  static bool defined = false;
  if (defined) return;
  defined = true;
  defineObjectClasses();
  defineExceptionClasses();
}

void addBuiltinClasses(Library& library) {
  defineBuiltinClasses();
  for (const char* name : {"TObject", "TPersistent", "TComponent", "Exception"})
    library.addClass(*findClass(QString::fromLatin1(name)));
  for (const auto& entry : kExceptionFamily) library.addClass(*findClass(QString::fromLatin1(entry.first)));
}

}  // namespace velmora::script
