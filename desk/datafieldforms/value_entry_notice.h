#pragma once

#include <functional>

// Who hears that the main window's entry of a new data-field value closed
// (the side page "Datenfelder" shows itself then). One listener; an empty
// function removes it.
namespace velmora::desk {

void setAddressInfoAddedNotice(std::function<void()> notice);
void noteAddressInfoAdded();

}  // namespace velmora::desk
