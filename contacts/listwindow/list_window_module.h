#pragma once

// Brings the address-list window into the program: registers the runner
// that the stored lists call to show a list. Called by the program before
// the main window is built.
namespace velmora::contacts {

void registerListWindowModule();

}  // namespace velmora::contacts
