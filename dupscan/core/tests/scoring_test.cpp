#include "dupscan/core/fuzzy_address.h"
#include "dupscan/core/stored_decision.h"
#include "dupscan/testing/make_address.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

namespace velmora::dupscan {
namespace {

using testing::address;

struct ScoreCase {
  const char* name;
  TDubFields fresh;
  TDubFields candidate;
  int street;
  int company;
  int total;
};

class ScoreTable : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTable, ScoresThePair) {
  const ScoreCase& c = GetParam();
  TFuzzyAddress pair(c.fresh, c.candidate);
  EXPECT_EQ(pair.StreetScore(), c.street);
  EXPECT_EQ(pair.CompanyScore(), c.company);
  EXPECT_EQ(pair.TotalScore(), c.total);
  EXPECT_EQ(pair.score(), c.total);
}

const TDubFields kFull = address("Meier GmbH", "Vertrieb", "Hauptstr. 5", "80331", "M\xFCnchen");

INSTANTIATE_TEST_SUITE_P(
    Examples, ScoreTable,
    ::testing::Values(ScoreCase{"IdenticalCappedAt330", kFull, kFull, 230, 200, 330},
                      ScoreCase{"NoSecondLineExactly330", address("Meier", "", "Hauptstr. 5", "80331", "Ort"),
                                address("Meier", "", "Hauptstr. 5", "80331", "Ort"), 230, 100, 330},
                      ScoreCase{"NoHouseNumber300", address("Meier", "", "Hauptstr.", "80331", "Ort"),
                                address("Meier", "", "Hauptstr.", "80331", "Ort"), 200, 100, 300},
                      // postcodes differ: the city counts instead; an empty postcode too
                      ScoreCase{"PostcodeDiffersCityCounts", address("Meier", "", "Weg 1", "80331", "Ort"),
                                address("Meier", "", "Weg 1", "80333", "Ort"), 230, 100, 330},
                      ScoreCase{"EmptyPostcodeComparesCity", address("Meier", "", "Weg 1", "", "Berlin"),
                                address("Meier", "", "Weg 1", "10115", "Berlin-Mitte"), 230, 100, 330},
                      ScoreCase{"EmptyCityCountsMinusOne", address("Meier", "", "Weg 1", "", ""),
                                address("Meier", "", "Weg 1", "10115", "Berlin"), 129, 100, 229},
                      ScoreCase{"EmptyStreetCountsMinusOne", address("Meier", "", "", "10115", "Berlin"),
                                address("Meier", "", "Weg 1", "10115", "Berlin"), 99, 100, 199},
                      ScoreCase{"HouseNumber12Against12a", address("A", "", "Weg 12", "1", "O"),
                                address("A", "", "Weg 12a", "1", "O"), 221, 100, 321},
                      ScoreCase{"HouseNumber1Against12", address("A", "", "Weg 1", "1", "O"),
                                address("A", "", "Weg 12", "1", "O"), 200, 100, 300},
                      ScoreCase{"HouseNumber7Against5to7", address("A", "", "Weg 7", "1", "O"),
                                address("A", "", "Weg 5-7", "1", "O"), 94 + 21 + 100, 100, 315},
                      // an empty company name on either side: the combined names, by containment
                      ScoreCase{"ContainedNameNewShorter", address("", "Meier", "Weg 1", "1", "O"),
                                address("Meier GmbH", "", "Weg 1", "1", "O"), 230, 100, 330},
                      ScoreCase{"ContainedNameCandidateShorter", address("MEIER GMBH", "", "Weg 1", "1", "O"),
                                address("", "meier", "Weg 1", "1", "O"), 230, 100, 330},
                      ScoreCase{"NoNamesAtAll", address("", "", "Weg 1", "1", "O"), address("", "", "Weg 1", "1", "O"),
                                230, -1, 229}),
    velmora::testing::caseName);

TEST(TFuzzyAddress, PreparesHouseNumbersAndTrimsStreets) {
  TFuzzyAddress pair(address("A", "", "  Weg 12 ", "1", "O"), address("A", "", "Weg 12a", "1", "O"));
  EXPECT_EQ(pair.newAddress().ValStr, "Weg 12");
  EXPECT_EQ(pair.newAddress().HausNr, "12 ");
  EXPECT_EQ(pair.candidate().HausNr, "12a");
}

TEST(StoredDecision, ClassifiesRowsAgainstThresholdAndDecision) {
  const StoredDecision none;
  const StoredDecision discardFrom283{true, false, 283};
  const StoredDecision acceptFrom330{true, true, 330};
  EXPECT_EQ(ClassifyRow(285, 285, none), RowResult::Collect);      // equal to the threshold: collected
  EXPECT_EQ(ClassifyRow(284, 285, none), RowResult::NoDuplicate);  // a point below: not
  EXPECT_EQ(ClassifyRow(290, 285, discardFrom283), RowResult::StoredDiscard);
  EXPECT_EQ(ClassifyRow(280, 250, discardFrom283), RowResult::Collect);  // below the stored score
  EXPECT_EQ(ClassifyRow(330, 285, acceptFrom330), RowResult::StoredAccept);
  EXPECT_EQ(ClassifyRow(200, 285, acceptFrom330), RowResult::NoDuplicate);
}

TEST(StoredDecision, AStoredDecisionSettlesTheScan) {
  using R = RowResult;
  struct Case {
    std::vector<R> rows;
    R combined;
  };
  for (const Case& c : {Case{{}, R::NoDuplicate}, Case{{R::NoDuplicate, R::Collect}, R::Collect},
                        Case{{R::Collect, R::StoredDiscard, R::Collect}, R::StoredDiscard},
                        Case{{R::StoredAccept, R::StoredDiscard}, R::StoredDiscard},
                        Case{{R::StoredDiscard, R::NoDuplicate, R::StoredAccept}, R::StoredAccept}}) {
    R sofar = R::NoDuplicate;
    for (R row : c.rows) sofar = CombineRows(sofar, row);
    EXPECT_EQ(sofar, c.combined);
  }
}

TEST(StoredDecision, PercentBecomesScoreByIntegerDivision) {
  EXPECT_EQ(PercentToScore(100), 330);
  EXPECT_EQ(PercentToScore(86), 283);
  EXPECT_EQ(PercentToScore(87), 287);
  EXPECT_EQ(PercentToScore(1), 3);
}

}  // namespace
}  // namespace velmora::dupscan
