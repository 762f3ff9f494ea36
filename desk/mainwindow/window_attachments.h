#pragma once

#include <functional>

// Parts of the program above the desk that live beside each main window
// (the appointment manager of its list, ...). The program registers them
// before the window is built; each runs once the window and its card exist.
namespace velmora::desk {

class Tfrm_kdr1;

void registerMainWindowAttachment(std::function<void(Tfrm_kdr1&)> attach);
void attachRegisteredParts(Tfrm_kdr1& window);
// Tests start without registered parts.
void clearMainWindowAttachments();

}  // namespace velmora::desk
