/*
 * Runs the search before showing the dialog, and gives the hint last, once the dialog is on
 * screen.
 */
#include "contacts/cardcommands/search_form.h"

#include "contacts/searchdialog/frm_suchen.h"
#include "contacts/searchdialog/search_dialog_module.h"

namespace velmora::contacts {

void ShowSearchForm() {
  Tfrm_suchen* dialog = programSearchDialog();
  if (dialog == nullptr) return;
  dialog->DoSearch();
  dialog->show();
  dialog->ShowCreateListHint();
}

}  // namespace velmora::contacts
