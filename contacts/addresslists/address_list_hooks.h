#pragma once

#include <functional>

// The parts of the program that TAdressliste runs but that live above it or
// beside it: the list window, the search dialog in edit mode and the list
// manager. Each registers its runner at start-up; an operation whose runner
// is missing says "Die Adresslistenansicht ist nicht verfügbar." and does
// nothing else. Main thread only.
namespace velmora::contacts {

class TAktionInfo;

// Runs the list window for the list and returns its modal result (1: go on
// with the list, 2: closed, 6: change the selection). stillHoldsList is set
// false when the window no longer holds a list when it ends.
using ListWindowRunner = std::function<int(TAktionInfo& info, bool& stillHoldsList)>;
void setListWindowRunner(ListWindowRunner runner);

// Prepares the search dialog to change the selection of the list (edit
// mode, the copy of the list kept before the window ran) and shows it.
using SelectionEditor = std::function<void(const TAktionInfo& keptCopy)>;
void setSelectionEditor(SelectionEditor editor);

// Runs the list manager modally and returns its modal result; 4 means open
// the list chosenAktionId.
using ListManagerRunner = std::function<int(int& chosenAktionId)>;
void setListManagerRunner(ListManagerRunner runner);

// Closes the search dialog when the list window ended with 1 or 2 (optional:
// without it nothing is closed).
void setSearchDialogCloser(std::function<void()> closer);

namespace detail {
const ListWindowRunner& listWindowRunner();
const SelectionEditor& selectionEditor();
const ListManagerRunner& listManagerRunner();
const std::function<void()>& searchDialogCloser();
}  // namespace detail

}  // namespace velmora::contacts
