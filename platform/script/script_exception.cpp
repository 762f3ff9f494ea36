#include "platform/script/script_exception.h"

namespace velmora::script {

ScriptException::ScriptException(const ClassDef* scriptClass, QString message, QObject* parent)
    : QObject(parent), class_(scriptClass), message_(std::move(message)) {}

namespace detail {

const ClassDef* scriptClassOverride(const QObject* object) {
  const auto* e = qobject_cast<const ScriptException*>(object);
  return e ? e->scriptClass() : nullptr;
}

}  // namespace detail

}  // namespace velmora::script
