#pragma once

#include "contacts/selection/selection_context.h"

// Registers the factories of the four selection services "s4r", "s4s",
// "s4f" and "s4m" for CreateStandardServices; call it before the services
// are created.
namespace velmora::contacts {

void registerSelectionModule();
// The same over another context (tests).
void registerSelectionServices(const SelectionContext& context);

}  // namespace velmora::contacts
