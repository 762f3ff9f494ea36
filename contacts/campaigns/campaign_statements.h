#pragma once

#include "contacts/campaigns/address_batch_sql.h"
#include "contacts/campaigns/list_manipulator.h"

#include <span>

// The statements of the list workers, each over a batch of addresses.
namespace velmora::contacts {

// Sets LISTART of the list AktionId (1: a phone campaign, 0: a plain list).
// Raises when there is no such list.
void SetListKind(KeyedStatements& statements, int AktionId, int listArt);

// Puts the addresses into the campaign, as far as the eligibility guard
// lets it at this moment; gives the number of addresses changed.
int AssignCampaign(KeyedStatements& statements, int AktionId, bool override,
                   std::span<const TListManipulator::ListRow> rows);

// Takes the addresses out of the campaign AktionId; an address in another
// campaign is left alone.
int RemoveCampaign(KeyedStatements& statements, int AktionId, std::span<const TListManipulator::ListRow> rows);

// Deletes the addresses.
int DeleteAddresses(KeyedStatements& statements, std::span<const TListManipulator::ListRow> rows);

}  // namespace velmora::contacts
