#pragma once

#include <QString>

// The selection state of the search dialog ("xchange.tmp" in the System
// folder) and its copy per stored list, the document "s4::<AKTION_ID>"
// (ID2 = ID3 = -7) of the document store.
namespace velmora::contacts::detail {

// The state file's path; empty when the script service (which owns the
// System folder) is not there.
QString selectionStateFile();

// Makes the state file the list's stored state. A list without a stored
// state leaves no state file behind: the state of one list never passes to
// another. False when the state could not be written or removed.
bool restoreSelectionState(int aktionId);

// Stores the state file as the list's state: replaces the content of its
// document or adds one. False when there is no state file, no document
// store or the store refused it (logged).
bool storeSelectionState(int aktionId);

}  // namespace velmora::contacts::detail
