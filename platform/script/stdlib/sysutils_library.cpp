#include "platform/script/stdlib/sysutils_library.h"

#include "platform/script/stdlib/classes_library.h"
#include "platform/script/stdlib/standard_libraries.h"

namespace velmora::script::stdlib {

std::shared_ptr<const Library> sysUtilsLibrary() {
  static const std::shared_ptr<const Library> library = [] {
    auto lib = std::make_shared<Library>(QStringLiteral("SysUtils"));
    for (const char* alias : {"Dialogs", "DateUtils", "StrUtils", "Variants", "Math"})
      lib->addAlias(QString::fromLatin1(alias));
    detail::addStringRoutines(*lib);
    detail::addDateRoutines(*lib);
    detail::addFileRoutines(*lib);
    detail::addDialogRoutines(*lib);
    return lib;
  }();
  return library;
}

std::shared_ptr<const Library> basicRuntimeLibrary() {
  static const std::shared_ptr<const Library> library = [] {
    auto lib = std::make_shared<Library>();
    detail::addBasicDateRoutines(*lib);
    detail::addBasicDialogRoutines(*lib);
    return lib;
  }();
  return library;
}

std::vector<std::shared_ptr<const Library>> standardLibraries(bool basic) {
  std::vector<std::shared_ptr<const Library>> libs;
  if (basic) libs.push_back(basicRuntimeLibrary());
  libs.push_back(sysUtilsLibrary());
  libs.push_back(classesLibrary());
  return libs;
}

void registerStandardLibraries() {
  registerLibrary(sysUtilsLibrary());
  registerLibrary(classesLibrary());
}

}  // namespace velmora::script::stdlib
