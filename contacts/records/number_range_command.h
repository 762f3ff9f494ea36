#pragma once

// The main window's command "Nummernkreise" (Stammdaten): the number-range
// dialog on the session's tenant.
namespace velmora::contacts {

void registerNumberRangeCommand();

}  // namespace velmora::contacts
