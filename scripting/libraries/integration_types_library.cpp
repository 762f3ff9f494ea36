#include "core/integration/integration_types.h"
#include "platform/script/builtin_classes.h"
#include "scripting/libraries/desktop_libraries.h"

// TeContact and TeContactExt for scripts that name "IntegrationTypes" in
// their uses clause: Create, Clear and the published properties.
namespace velmora::scripting {

std::shared_ptr<const script::Library> integrationTypesLibrary() {
  static const std::shared_ptr<const script::Library> library = [] {
    script::defineBuiltinClasses();
    const script::ClassDef* persistent = script::findClass(QStringLiteral("TPersistent"));
    auto lib = std::make_shared<script::Library>(QStringLiteral("IntegrationTypes"));
    lib->addClass(
        script::defineClass<core::TeContact>(QStringLiteral("TeContact"), persistent).factory([](QObject* owner) {
          return new core::TeContact(owner);
        }));
    lib->addClass(
        script::defineClass<core::TeContactExt>(QStringLiteral("TeContactExt"), persistent).factory([](QObject* owner) {
          return new core::TeContactExt(owner);
        }));
    return lib;
  }();
  return library;
}

}  // namespace velmora::scripting
