/*
 * Keeps the registered callbacks in one function-local static, built on first use, so a setter
 * works even during static initialisation. Setting again replaces the earlier callable. The detail
 * getters return references into that struct: a reference already held shows a later registration,
 * and a runner not set is an empty std::function, to be tested before the call.
 */
#include "contacts/addresslists/address_list_hooks.h"

#include <utility>

namespace velmora::contacts {

namespace {

struct Hooks {
  ListWindowRunner listWindow;
  SelectionEditor selectionEditor;
  ListManagerRunner listManager;
  std::function<void()> closeSearchDialog;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace

void setListWindowRunner(ListWindowRunner runner) { hooks().listWindow = std::move(runner); }
void setSelectionEditor(SelectionEditor editor) { hooks().selectionEditor = std::move(editor); }
void setListManagerRunner(ListManagerRunner runner) { hooks().listManager = std::move(runner); }
void setSearchDialogCloser(std::function<void()> closer) { hooks().closeSearchDialog = std::move(closer); }

namespace detail {
const ListWindowRunner& listWindowRunner() { return hooks().listWindow; }
const SelectionEditor& selectionEditor() { return hooks().selectionEditor; }
const ListManagerRunner& listManagerRunner() { return hooks().listManager; }
const std::function<void()>& searchDialogCloser() { return hooks().closeSearchDialog; }
}  // namespace detail

}  // namespace velmora::contacts
