#pragma once

namespace velmora::core {
struct StartupModules;
}

// Puts drag and drop and the direct import into the program: the start-up
// creates the drop module (createDragDrop), the direct import is the
// service "DIA", and each main window gets its card field popup and the
// drop targets on its address band, unregistered when the window closes.
namespace velmora::desk {

class Tfrm_kdr1;

void registerDragDropModule(core::StartupModules& modules);

// What the registration does for one window once its card exists.
void attachDragDrop(Tfrm_kdr1& window);

}  // namespace velmora::desk
