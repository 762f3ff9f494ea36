#pragma once

#include <functional>

namespace velmora::grid {
class MemTable;
}

namespace velmora::contacts {

// Runs the assistant "Telefonaktion Assistent" that turns the list shown in
// the address-list window into the phone campaign AktionId. `table` is the
// window's table: it is emptied while the campaign is made and refilled with
// the rows and their new TELEFONAKTION values when it is done (also when the
// user stopped). beforeTableEmptied runs just before the table is emptied,
// so that a grid showing it can let go of it only then and keeps showing the
// list while the user reads the assistant's first page.
void RunPhoneCampaignAssistant(int AktionId, grid::MemTable& table,
                               const std::function<void()>& beforeTableEmptied = {});

}  // namespace velmora::contacts
