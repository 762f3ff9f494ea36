#include "contacts/campaigns/campaign_eligibility.h"
#include "contacts/campaigns/campaign_statements.h"
#include "contacts/campaigns/list_manipulator.h"

namespace velmora::contacts {

void TTelefonaktion::Prepare(db::Transaction& transaction) { SetListKind(transaction, AktionId(), 1); }

bool TTelefonaktion::Filter(const ListRow& row) {
  return IsEligibleForCampaign(row.sperreAuthority, row.telefonaktion, Override());
}

int TTelefonaktion::ProcessRows(db::Transaction& transaction, std::span<const ListRow> rows) {
  const int changed = AssignCampaign(transaction, AktionId(), Override(), rows);
  RefreshCopy(transaction, rows);
  return changed;
}

void TAllocateTelefonaktion::Prepare(db::Transaction& transaction) { SetListKind(transaction, AktionId(), 1); }

bool TAllocateTelefonaktion::Filter(const ListRow& row) {
  return IsEligibleForCampaign(row.sperreAuthority, row.telefonaktion, Override());
}

int TAllocateTelefonaktion::ProcessRows(db::Transaction& transaction, std::span<const ListRow> rows) {
  return AssignCampaign(transaction, AktionId(), Override(), rows);
}

void TDeleteTelefonaktion::Prepare(db::Transaction& transaction) { SetListKind(transaction, AktionId(), 0); }

int TDeleteTelefonaktion::ProcessRows(db::Transaction& transaction, std::span<const ListRow> rows) {
  return RemoveCampaign(transaction, AktionId(), rows);
}

int TDeleteAdresses::ProcessRows(db::Transaction& transaction, std::span<const ListRow> rows) {
  return DeleteAddresses(transaction, rows);
}

}  // namespace velmora::contacts
