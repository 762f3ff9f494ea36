#pragma once

// The main window's command "Länder" (Stammdaten): the address formats and
// salutations of the countries, on a connection of the session's tenant.
namespace velmora::desk {

void registerCountriesCommand();

}  // namespace velmora::desk
