#pragma once

#include "platform/querybuilder/structure.h"

#include <QString>

#include <functional>
#include <vector>

// The contact-person fields that scripts register for searching. The script
// host lives in a higher layer: it installs the source, and the selection
// structure asks it whenever person fields are added.
namespace velmora::contacts {

struct PersonSelectionField {
  QString name;   // the column of the table AP
  QString label;  // shown in the field list
  querybuilder::FieldType type = querybuilder::FieldType::String;
};

using PersonFieldSource = std::function<std::vector<PersonSelectionField>()>;

// Installs the source (an empty function removes it).
void setPersonFieldSource(PersonFieldSource source);

// The fields of the installed source; none without a source.
std::vector<PersonSelectionField> personSelectionFields();

}  // namespace velmora::contacts
