#include "scripting/libraries/desktop_libraries.h"

#include "desk/mainwindow/frm_kdr1.h"
#include "platform/script/scripter.h"
#include "scripting/common/script_base_library.h"
#include "scripting/objects/desktop_script_objects.h"

#include <QMetaObject>

namespace velmora::scripting {

void closeDesktopForScript() {
  // Queued: the window closes once the script's run has ended, and its own
  // closing rules (pending input, running workers) apply as for the user.
  if (desk::Tfrm_kdr1* window = desktopScriptContext().window())
    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
}

namespace {

ExitAppHandler& exitHandler() {
  static ExitAppHandler handler = &closeDesktopForScript;
  return handler;
}

std::shared_ptr<const script::Library> desktopFunctionsLibrary() {
  static const std::shared_ptr<const script::Library> library = vmFunctionsLibrary([] {
    if (exitHandler()) exitHandler()();
  });
  return library;
}

}  // namespace

void setDesktopExitAppHandler(ExitAppHandler handler) {
  exitHandler() = handler ? std::move(handler) : ExitAppHandler(&closeDesktopForScript);
}

std::vector<std::shared_ptr<const script::Library>> desktopLibraries() {
  return {dateConvLibrary(),  desktopFunctionsLibrary(), scriptBaseLibrary(),
          vmStringsLibrary(), scriptObjectsLibrary(),    classLibrary()};
}

std::vector<std::shared_ptr<const script::Library>> customizeLibraries() { return {customizeLibrary()}; }

void addDesktopLibraries(script::Scripter& scripter) {
  for (const auto& lib : desktopLibraries()) scripter.addLibrary(lib);
}

void addCustomizeLibraries(script::Scripter& scripter) {
  for (const auto& lib : customizeLibraries()) scripter.addLibrary(lib);
}

void registerDesktopLibraries() {
  for (const auto& lib : {integrationTypesLibrary(), desktopFunctionsLibrary(), customizeLibrary(),
                          scriptObjectsLibrary(), dateConvLibrary()})
    script::registerLibrary(lib);
}

}  // namespace velmora::scripting
