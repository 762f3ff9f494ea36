#pragma once

#include "platform/script/binding.h"

#include <QMetaType>
#include <QVariant>

// The Qt adapter: the Q_PROPERTYs, Q_INVOKABLE methods and public slots of
// a meta-object as script members, and the conversion of script values to
// the Qt types those members take.
namespace velmora::script::detail {

// The member of that lower-case name, or an empty Member. Overloads of a
// method are told apart by their number of arguments.
Member qtMember(const QMetaObject* meta, const QString& lowerName);

// The value as a QVariant of the type; raises ScriptError when it cannot be one.
QVariant toQtVariant(const Value& value, QMetaType type);

}  // namespace velmora::script::detail
