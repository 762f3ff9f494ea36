/*
 * Moves the dialog's state between a SearchState and the selection fields service. Two tables pair
 * each key with a struct member, and writing and reading both loop over them, so the two
 * directions cannot drift apart. Writing starts from freshly loaded defaults and saves last;
 * reading loads the current state before it asks for values.
 */
#include "contacts/searchdialog/search_state.h"

#include "contacts/selection/selection_fields.h"
#include "core/services/velm_services.h"

#include <stdexcept>

namespace velmora::contacts {

namespace {

const QString kFields = QLatin1String(kSelectionFieldsSection);

// Key and member of every value in "CONSTANTS:FIELDS", in the file's order.
struct TextKey {
  // The key is the stored name: changing it means that values saved under the old key are no
  // longer found.
  const char* key;
  QString QuickFieldTexts::*member;
};
struct NameKey {
  const char* key;
  QString QuickConditionNames::*member;
};
constexpr TextKey kTextKeys[] = {
    {"Company", &QuickFieldTexts::Company}, {"Street", &QuickFieldTexts::Street},
    {"ZIP", &QuickFieldTexts::ZIP},         {"PLACE", &QuickFieldTexts::PLACE},
    {"FON", &QuickFieldTexts::FON},         {"Firstname", &QuickFieldTexts::Firstname},
    {"Surname", &QuickFieldTexts::Surname}, {"Number", &QuickFieldTexts::Number},
};
constexpr NameKey kNameKeys[] = {
    {"Bracket", &QuickConditionNames::Bracket}, {"CondF2", &QuickConditionNames::CondF2},
    {"CondF", &QuickConditionNames::CondF},     {"CondNam", &QuickConditionNames::CondNam},
    {"CondNum", &QuickConditionNames::CondNum}, {"CondOrt", &QuickConditionNames::CondOrt},
    {"CondPLZ", &QuickConditionNames::CondPLZ}, {"CondStr", &QuickConditionNames::CondStr},
    {"CondTel", &QuickConditionNames::CondTel}, {"CondSur", &QuickConditionNames::CondSur},
};

}  // namespace

TSelectionFields& searchStateService() {
  // dynamic_cast gives null both for a null pointer and for a service of another type, so the one
  // test below covers both.
  auto* fields = dynamic_cast<TSelectionFields*>(core::GetSelectionFieldsService());
  if (fields == nullptr) throw std::runtime_error("xchange.zxml unaccessable.");
  return *fields;
}

void WriteSearchState(TSelectionFields& fields, const SearchState& state) {
  fields.LoadDefaults();
  // Checked before the first write, so a failed load throws without saving anything.
  if (!fields.IsLoaded()) throw std::runtime_error("xchange.zxml unaccessable.");
  // k.member binds before .*, so this takes the member of state.texts that the table row points
  // to.
  for (const TextKey& k : kTextKeys) fields.WriteValue(kFields, QLatin1String(k.key), state.texts.*k.member);
  for (const NameKey& k : kNameKeys) fields.WriteValue(kFields, QLatin1String(k.key), state.names.*k.member);
  fields.SetSavedSelection(state.panelState);
  // Has to come last, after the texts, the names and the panel state have been set.
  fields.SaveCurrent();
}

SearchState ReadSearchState(TSelectionFields& fields) {
  fields.LoadCurrent();
  SearchState state;
  for (const TextKey& k : kTextKeys) state.texts.*k.member = fields.ReadValue(kFields, QLatin1String(k.key));
  for (const NameKey& k : kNameKeys) state.names.*k.member = fields.ReadValue(kFields, QLatin1String(k.key));
  state.panelState = fields.SavedSelection();
  return state;
}

}  // namespace velmora::contacts
