#pragma once

// The main window's "Software Service..." (AutoUpdateService1): the program
// update check, open to every user at any time.
namespace velmora::desk {

void registerAutoUpdateCommand();

}  // namespace velmora::desk
