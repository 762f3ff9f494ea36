#pragma once

#include "platform/script/binding.h"

// The classes every script knows: TObject (Create, Free, ClassName),
// TPersistent, TComponent (any QObject: Name, Owner, Tag, Components) and
// the exception classes (Exception with Message, EConvertError, ...).
namespace velmora::script {

// Defines them once; safe to call again. findClass() calls it, so a
// library can name TComponent as the parent of its classes at any time.
void defineBuiltinClasses();

// Publishes them in a library (the language's system library does).
void addBuiltinClasses(Library& library);

}  // namespace velmora::script
