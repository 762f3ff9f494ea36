// The assistant's question and distribution over a saved selection whose
// main bracket says "or": the restriction to addresses not excluded from
// lists must hold for the whole selection.
#include "contacts/campaigns/campaign_queries.h"

#include "campaign_tenant.h"
#include "platform/db/transaction.h"
#include "selection_model.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

using testing::Address;

class CampaignQueries : public testing::CampaignTenant {
 protected:
  void SetUp() override {
    addAddresses({{1, "Bonn frei", 0, -1},
                  {2, "Köln in 7", 0, 7},
                  {3, "Bonn gesperrt in 5", 1, 5},
                  {4, "Hamburg in 6", 0, 6},
                  {5, "Bonn in der neuen", 0, 8},
                  {6, "Köln auch in 7", std::nullopt, 7}});
    tenant.exec("UPDATE ADRESSE SET ORT = 'Bonn' WHERE ADRESS_ID IN (1, 3, 5)");
    tenant.exec("UPDATE ADRESSE SET ORT = 'Köln' WHERE ADRESS_ID IN (2, 6)");
    tenant.exec("UPDATE ADRESSE SET ORT = 'Hamburg' WHERE ADRESS_ID = 4");
    builder.loadState(testing::bonnOrKoeln());
  }

  db::Connection connection = tenant.connect();
  db::Transaction transaction{connection};
  querybuilder::QueryBuilder builder{testing::selectionModel()};
};

// Foreign: 7 (twice). Not: 5 (only an excluded address), 6 (outside the
// selection), 8 (the campaign itself), -1.
TEST_F(CampaignQueries, ForeignCampaignsOfTheSelectionAndOfTheShownRows) {
  EXPECT_EQ(CountForeignCampaigns(builder, 8, transaction), 1);
  builder.loadState(testing::bonnOrKoeln());
  EXPECT_EQ(CountForeignCampaigns(builder, 7, transaction), 1);  // now 8 is the other one

  const grid::MemTable shown = tableOf({{1, "a", 0, -1}, {3, "b", 1, 5}, {5, "c", 0, 8}, {6, "d", {}, 7}});
  EXPECT_EQ(CountForeignCampaigns(shown, 8), 1);
  EXPECT_EQ(CountForeignCampaigns(shown, 7), 1);
  EXPECT_EQ(CountForeignCampaigns(tableOf({{1, "a", 0, -1}, {3, "b", 1, 5}}), 8), 0);
}

// Each address counts once per user of its contacts, excluded ones not at
// all, addresses outside the selection or the campaign neither.
TEST_F(CampaignQueries, DistributionCountsTheCampaignsAddressesPerUser) {
  tenant.exec("INSERT INTO WORKER (MITARBEITER_ID, NAME, VORNAME) VALUES (101, 'Adler', 'Anna')");
  tenant.exec("INSERT INTO WORKER (MITARBEITER_ID, NAME, VORNAME) VALUES (102, 'Berg', 'Bert')");
  tenant.exec("UPDATE ADRESSE SET TELEFONAKTION = 8 WHERE ADRESS_ID IN (1, 3, 4, 5)");
  for (const auto& [address, worker] :
       std::vector<std::pair<int, int>>{{1, 101}, {1, 101}, {5, 101}, {5, 102}, {3, 102}, {4, 102}})
    tenant.exec(
        QStringLiteral("INSERT INTO KONTAKT (ADRESS_ID, TELEFONKONTAKTER) VALUES (%1, %2)").arg(address).arg(worker));

  const grid::MemTable distribution = LoadDistribution(builder, 8, transaction);
  ASSERT_EQ(distribution.columnCount(), 3);
  EXPECT_EQ(distribution.column(0).title(), "Vorname");
  EXPECT_EQ(distribution.column(1).title(), "Name");
  EXPECT_EQ(distribution.column(2).title(), "Anzahl");
  QStringList rows;
  for (int row = 0; row < distribution.rowCount(); ++row)
    rows << QStringLiteral("%1 %2 %3")
                .arg(distribution.text(row, 0), distribution.text(row, 1))
                .arg(distribution.value(row, 2).toInt());
  EXPECT_EQ(rows, QStringList({"Anna Adler 2", "Bert Berg 1"}));
}

}  // namespace
}  // namespace velmora::contacts
