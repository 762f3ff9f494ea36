#pragma once

#include "platform/script/binding.h"
#include "scripting/objects/desktop_script_context.h"

#include <memory>

// The desktop program's global script objects and the library that makes
// them visible ("velmScriptObjects"): the six instances vmGlobals,
// vmForms, vmDatabase, vmLists, vmDesktop and vmOutPutFields, their
// classes, the routines that put tabs and buttons into the main window, and
// the table and field-type constants.
namespace velmora::script {
class Scripter;
}

namespace velmora::scripting {

class TDatabases;
class TDesktop;
class TForms;
class TGlobals;
class TLists;
class TOutPutFields;

// The program's own instances, made on first use in the order TGlobals,
// TForms, TDatabases, TLists, TDesktop, TOutPutFields. A script may put
// another object into the global property; the program's callers keep
// using these.
struct DesktopScriptObjects {
  TGlobals* globals;
  TForms* forms;
  TDatabases* databases;
  TLists* lists;
  TDesktop* desktop;
  TOutPutFields* outputFields;
};
DesktopScriptObjects& desktopScriptObjects();
// Puts the program's own instances back into the global properties.
void restoreDesktopScriptObjects();

// The program objects every script object works on (the last one set).
const DesktopScriptContext& desktopScriptContext();
void setDesktopScriptContext(DesktopScriptContext context);

std::shared_ptr<const script::Library> scriptObjectsLibrary();

// Sets the context and gives the scripter the library.
void addDesktopScriptObjects(script::Scripter& scripter, const DesktopScriptContext& context);

}  // namespace velmora::scripting
