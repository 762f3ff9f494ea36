#pragma once

#include "contacts/selection/person_field_source.h"

#include <vector>

// The contact-person fields of script-made search forms (vmDatabase's
// selection fields of the contact-person table), for the selection
// structure of the search dialog and the list window.
namespace velmora::scripting {

class TDatabases;
struct DesktopScriptContext;

// One field per selection field of the table AP, in registration order,
// each name once: the name as label (a selection field has no caption of
// its own) and the type of the contact-person dataset's column, text when
// the dataset is not there or lacks the column.
std::vector<contacts::PersonSelectionField> personSelectionFieldsOf(const TDatabases& databases,
                                                                    const DesktopScriptContext& context);

}  // namespace velmora::scripting
