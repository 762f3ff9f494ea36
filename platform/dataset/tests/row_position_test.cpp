// The ends of a walk through a dataset: the first row, the last row, also
// while the rest of the result is not fetched yet.
#include "platform/dataset/row_position.h"

#include "platform/dataset/tests/dataset_fixture.h"

namespace velmora::dataset {
namespace {

TEST_F(DatasetTest, RowPositionKnowsBothEndsOfTheResult) {
  addAddresses(3);
  auto ds = addresses();
  ds->setFetchBatchSize(2);  // the third row comes only when asked for
  ds->Open();
  const struct {
    int recNo;
    bool first, last;
  } cases[] = {{1, true, false}, {2, false, false}, {3, false, true}};
  for (const auto& c : cases) {
    ds->setRecNo(c.recNo);
    EXPECT_EQ(atFirstRow(*ds), c.first) << c.recNo;
    EXPECT_EQ(atLastRow(*ds), c.last) << c.recNo;
  }
  // Back at the second row after the third was fetched, and a reopened
  // result whose second row is the last fetched one: not the last row.
  ds->setRecNo(2);
  EXPECT_FALSE(atLastRow(*ds));
  ds->Close();
  ds->Open();
  ds->setRecNo(2);
  EXPECT_FALSE(atLastRow(*ds));
  EXPECT_EQ(ds->RecNo(), 2);
}

TEST_F(DatasetTest, RowPositionOfAnEmptyOrClosedDatasetIsBothEnds) {
  auto ds = addresses();
  EXPECT_TRUE(atFirstRow(*ds));
  EXPECT_TRUE(atLastRow(*ds));
  ds->Open();
  EXPECT_TRUE(atFirstRow(*ds));
  EXPECT_TRUE(atLastRow(*ds));
  addAddresses(1);
  ds->Close();
  ds->Open();
  EXPECT_TRUE(atFirstRow(*ds));
  EXPECT_TRUE(atLastRow(*ds));
}

}  // namespace
}  // namespace velmora::dataset
