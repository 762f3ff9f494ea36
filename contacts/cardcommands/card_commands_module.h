#pragma once

// The card commands in the program: the letter-template menus of each main
// window (refilled with its menus), the window's serial job, "Kopieren in
// Zwischenablage" and "Drucker-Einstellung...". Registered before the main
// window is built.
namespace velmora::contacts {

void registerCardCommandsModule();

}  // namespace velmora::contacts
