#pragma once

// Brings the product list into the program: the main window's command
// "Produkte". Called by the program before the main window is built.
namespace velmora::contacts {

void registerProductsModule();

}  // namespace velmora::contacts
