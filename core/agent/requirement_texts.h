#pragma once

#include <QString>

// The two system-requirement messages of the start-up checks, built once
// with the product name of the branding ("velmora" when it leaves it open).
namespace velmora::core {

// The operating system is too old for the program.
QString MsgOldOperatingSystem();
// The screen is smaller than 800x600 pixels.
QString MsgLowScreenResolution();

}  // namespace velmora::core
