#pragma once

// Brings the full-text search onto the main window's page "Volltextsuche".
// Called by the program before the main window is built.
namespace velmora::desk {
class Tfrm_kdr1;
}

namespace velmora::contacts {

class FullTextPage;

void registerFullTextModule();

// Puts the page's search beside the window (what the module does for each
// window the program builds); the window's page afterwards.
FullTextPage& attachFullTextPage(desk::Tfrm_kdr1& window);

}  // namespace velmora::contacts
