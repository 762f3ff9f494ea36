#pragma once

namespace velmora::grid {
class MemTable;
}

namespace velmora::contacts {

// Runs the assistant "Telefonaktion Assistent" that turns the list shown in
// the address-list window into the phone campaign AktionId. `table` is the
// window's table: it is emptied while the campaign is made and refilled with
// the rows and their new TELEFONAKTION values when it is done (also when the
// user stopped).
void RunPhoneCampaignAssistant(int AktionId, grid::MemTable& table);

}  // namespace velmora::contacts
