#pragma once

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// The desktop helper of the address types editor.
namespace velmora::desk {

// "Adressarten bearbeiten" over the data module and session of the running
// program, modal; released when it closes. Without them nothing is shown and
// the program log says why.
void ShowAddressTypes();
void ShowAddressTypes(database::TDATA& data, database::TSYSTEMDATA& session);

}  // namespace velmora::desk
