#pragma once

namespace velmora::database {
class TSYSTEMDATA;
}

// The industries form in the running program: opened by the main window's
// "Branchen" (Branchenbearbeiten1), modal, released when it closes.
namespace velmora::desk {

class Tfrm_kdr1;

// "Branchen" over the session; when it closes the window's address card
// reads its industry lists again (keeping the current address's industry).
void ShowIndustries(database::TSYSTEMDATA& session, Tfrm_kdr1& window);

// Registers the main window's command; before the window is built.
void registerIndustriesModule();

}  // namespace velmora::desk
