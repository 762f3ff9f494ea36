#pragma once

#include "contacts/campaigns/list_manipulator.h"

#include <span>

namespace velmora::db {
class Transaction;
}

// The statements of the list workers, each over a batch of addresses.
namespace velmora::contacts {

// Sets LISTART of the list AktionId (1: a phone campaign, 0: a plain list).
// Raises when there is no such list.
void SetListKind(db::Transaction& transaction, int AktionId, int listArt);

// Puts the addresses into the campaign, as far as the eligibility guard
// lets it at this moment; gives the number of addresses changed.
int AssignCampaign(db::Transaction& transaction, int AktionId, bool override,
                   std::span<const TListManipulator::ListRow> rows);

// Takes the addresses out of the campaign AktionId; an address in another
// campaign is left alone.
int RemoveCampaign(db::Transaction& transaction, int AktionId, std::span<const TListManipulator::ListRow> rows);

// Deletes the addresses.
int DeleteAddresses(db::Transaction& transaction, std::span<const TListManipulator::ListRow> rows);

}  // namespace velmora::contacts
