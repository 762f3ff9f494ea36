#pragma once

// Brings the search dialog into the program: the start makes its one
// instance (createSearchForm), and the main window's "Suchen" (menu and
// quick bar) shows it. Called by the program before the main window is
// built.
namespace velmora::contacts {

class Tfrm_suchen;

void registerSearchDialogModule();

// The dialog of the running program; null before the start made it.
Tfrm_suchen* programSearchDialog();

// "Suchen": with the option Xtrasearch the dialog searches again with the
// criteria it kept, otherwise its mask is cleared; then it is shown modally.
void RunSearchDialog(Tfrm_suchen& dialog, bool Xtrasearch);

}  // namespace velmora::contacts
