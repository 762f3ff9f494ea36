#pragma once

// Tfrm_kdr1.ShowSearchForm: the program's search dialog searches with what
// it holds, is shown and points at its button for creating a list (for the
// parts that lead the user from a search to a new address list). Nothing
// happens before the start made the dialog.
namespace velmora::contacts {

void ShowSearchForm();

}  // namespace velmora::contacts
