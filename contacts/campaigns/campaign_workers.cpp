/*
 * Supplies the steps that the walk in TListManipulator calls: Prepare once before the first row,
 * Filter for each row, ProcessRows for each batch of chosen rows. The workers that assign a
 * campaign test eligibility twice, in Filter on the values read and in the UPDATE on the current
 * ones.
 */
#include "contacts/campaigns/campaign_eligibility.h"
#include "contacts/campaigns/campaign_statements.h"
#include "contacts/campaigns/list_manipulator.h"

namespace velmora::contacts {

// If the list does not exist this raises, and the run ends before any address is touched.
void TTelefonaktion::Prepare(KeyedStatements& statements) { SetListKind(statements, AktionId(), 1); }

bool TTelefonaktion::Filter(const ListRow& row) {
  return IsEligibleForCampaign(row.sperreAuthority, row.telefonaktion, Override());
}

int TTelefonaktion::ProcessRows(KeyedStatements& statements, std::span<const ListRow> rows) {
  const int changed = AssignCampaign(statements, AktionId(), Override(), rows);
  // Read back instead of assumed, because the guard may have passed over some of these rows.
  RefreshCopy(statements, rows);
  return changed;
}

void TAllocateTelefonaktion::Prepare(KeyedStatements& statements) { SetListKind(statements, AktionId(), 1); }

bool TAllocateTelefonaktion::Filter(const ListRow& row) {
  return IsEligibleForCampaign(row.sperreAuthority, row.telefonaktion, Override());
}

int TAllocateTelefonaktion::ProcessRows(KeyedStatements& statements, std::span<const ListRow> rows) {
  return AssignCampaign(statements, AktionId(), Override(), rows);
}

void TDeleteTelefonaktion::Prepare(KeyedStatements& statements) { SetListKind(statements, AktionId(), 0); }

int TDeleteTelefonaktion::ProcessRows(KeyedStatements& statements, std::span<const ListRow> rows) {
  return RemoveCampaign(statements, AktionId(), rows);
}

int TDeleteAdresses::ProcessRows(KeyedStatements& statements, std::span<const ListRow> rows) {
  return DeleteAddresses(statements, rows);
}

}  // namespace velmora::contacts
