/*
 * Keeps one process-wide function that supplies the person fields and is asked anew on each call.
 */
#include "contacts/selection/person_field_source.h"

#include <utility>

namespace velmora::contacts {

namespace {

// The local static exists from first use, whatever the order of start-up.
PersonFieldSource& installedSource() {
  static PersonFieldSource source;
  return source;
}

}  // namespace

void setPersonFieldSource(PersonFieldSource source) { installedSource() = std::move(source); }

std::vector<PersonSelectionField> personSelectionFields() {
  const PersonFieldSource& source = installedSource();
  return source ? source() : std::vector<PersonSelectionField>{};
}

}  // namespace velmora::contacts
