// The rule of which addresses a campaign takes, on a row's values as the
// list window shows them (numbers or texts, null for a missing value).
#include "contacts/campaigns/campaign_eligibility.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

struct RowCase {
  const char* label;
  QVariant sperreAuthority, telefonaktion;
  bool withoutOverride, withOverride;
};

TEST(CampaignEligibility, RowRule) {
  const QVariant none;
  const std::vector<RowCase> cases{
      {"free, lock null", none, none, true, true},        {"free as -1", 0, -1, true, true},
      {"free as text -1", "0", " -1", true, true},        {"free as empty text", 0, "", true, true},
      {"new address (2) is taken", 2, none, true, true},  {"other campaign", 0, 7, false, true},
      {"other campaign as text", none, "7", false, true}, {"excluded", 1, none, false, false},
      {"excluded as text", "1", -1, false, false},        {"excluded in other campaign", 1, 7, false, false},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(IsEligibleForCampaign(c.sperreAuthority, c.telefonaktion, false), c.withoutOverride);
    EXPECT_EQ(IsEligibleForCampaign(c.sperreAuthority, c.telefonaktion, true), c.withOverride);
  }
}

}  // namespace
}  // namespace velmora::contacts
