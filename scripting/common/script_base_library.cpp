#include "scripting/common/script_base_library.h"

#include "platform/script/builtin_classes.h"
#include "platform/script/script_error.h"
#include "scripting/common/script_database_list.h"
#include "scripting/common/script_error_manager.h"

namespace velmora::scripting {

std::shared_ptr<const script::Library> scriptBaseLibrary() {
  static const std::shared_ptr<const script::Library> library = [] {
    script::defineBuiltinClasses();
    const script::ClassDef* component = script::findClass(QStringLiteral("TComponent"));
    auto lib = std::make_shared<script::Library>();
    // The methods are the objects' invokable members under their own names.
    // The one error manager of a run belongs to the program; a script that
    // made its own would collect errors nobody reads.
    lib->addClass(script::defineClass<TvmScriptErrorManager>(QStringLiteral("TvmScriptErrorManager"), component)
                      .constructor(QStringLiteral("Create"), 0, 1,
                                   [](script::CallContext&, QObject*, script::Args) -> script::Value {
                                     throw script::ScriptError(
                                         QStringLiteral("TvmScriptErrorManager kann im Skript nicht erstellt werden."));
                                   }));
    lib->addClass(script::defineClass<TvmScriptDatabaseList>(QStringLiteral("TvmScriptDatabaseList"), component)
                      .factory([](QObject* owner) { return new TvmScriptDatabaseList(owner); }));
    lib->addEnumeration(QStringLiteral("TScriptConnectionType"), {{"ctLocal", 0}, {"ctServer", 1}, {"ctOffline", 2}});
    return lib;
  }();
  return library;
}

}  // namespace velmora::scripting
