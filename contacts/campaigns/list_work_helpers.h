#pragma once

#include "contacts/campaigns/list_work_types.h"

#include <vector>

// One-call forms of the list workers for the list manager: each runs its
// worker on the addresses of the keys given (the rows the user saw, not
// whatever the list's stored SELECT finds now) and returns when it is done,
// the event loop running meanwhile (the progress callback is called on the
// main thread once per row).
namespace velmora::contacts {

// Takes the addresses out of the campaign AktionId (only those whose
// TELEFONAKTION is AktionId; others keep their campaign) and marks the list
// as a plain list again.
ListWorkResult RemovePhoneCampaign(int AktionId, const std::vector<int>& addressKeys, ProgressCallback progress = {});

// Asks once more with the number of addresses ("Sollen die %1 Adressen ...
// endgültig gelöscht werden?"); on "Ja" deletes them in one unit, wholly or
// not at all. On "Nein" nothing happens and the result says declined.
ListWorkResult DeleteListAddresses(const std::vector<int>& addressKeys, ProgressCallback progress = {});

}  // namespace velmora::contacts
