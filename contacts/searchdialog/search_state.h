#pragma once

#include "contacts/searchdialog/quick_conditions.h"

#include <QStringList>

// The search dialog's state in the selection state file: the quick-field
// texts and the names of their conditions in "CONSTANTS:FIELDS", the query
// panel's saved state in "CFG:BIN". A stored list keeps a copy of the file,
// so that changing its selection brings the dialog back as it was.
namespace velmora::contacts {

class TSelectionFields;

struct SearchState {
  QuickFieldTexts texts;
  QuickConditionNames names;
  QStringList panelState;
};

// The running service "s4s"; throws std::runtime_error "xchange.zxml
// unaccessable." when there is none.
TSelectionFields& searchStateService();

// Reloads the defaults ("xchange.zxml"), writes the state into them and
// saves the result as "xchange.tmp".
void WriteSearchState(TSelectionFields& fields, const SearchState& state);
// Loads "xchange.tmp" and reads the state from it.
SearchState ReadSearchState(TSelectionFields& fields);

}  // namespace velmora::contacts
