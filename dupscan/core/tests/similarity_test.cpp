#include "dupscan/core/similarity.h"

#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::dupscan {
namespace {

TEST(WeightLimit, GivesAboutTwoThirdsOfTheLength) {
  const int expected[] = {1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8, 9, 9, 10, 11, 11, 12, 12, 13};
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(WeightLimit(n), expected[n - 1]) << "n = " << n;
  EXPECT_EQ(WeightLimit(0), 0);
}

TEST(PositionWeight, ChargesTheStartMost) {
  struct Case {
    int k, limit, weight;
  };
  for (const Case& c : {Case{1, 8, 100}, Case{4, 8, 100}, Case{5, 8, 80}, Case{8, 8, 80}, Case{9, 8, 30},
                        Case{1, 1, 80}, Case{2, 1, 30}, Case{1, 0, 30}})
    EXPECT_EQ(PositionWeight(c.k, c.limit), c.weight) << c.k << "/" << c.limit;
}

struct SimilarityCase {
  const char* a;
  const char* b;
  bool prefix;
  int expected;
};

class SimilarityTable : public ::testing::TestWithParam<SimilarityCase> {};

TEST_P(SimilarityTable, MatchesTheWorkedExamples) {
  const SimilarityCase& c = GetParam();
  EXPECT_EQ(Similarity(QByteArray(c.a), QByteArray(c.b), c.prefix), c.expected)
      << c.a << " / " << c.b << (c.prefix ? " (prefix)" : "");
  // The zero-terminated form measures the strings itself.
  EXPECT_EQ(Similarity(c.a, -1, c.b, -1, c.prefix), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, SimilarityTable,
    ::testing::Values(SimilarityCase{"Meier", "Meier", false, 100}, SimilarityCase{"Meier", "Maier", false, 84},
                      SimilarityCase{"Meier", "Mayer", false, 76}, SimilarityCase{"abc", "bac", false, 65},
                      SimilarityCase{"ab", "ba", false, 0}, SimilarityCase{"Berlin", "Berlin-Mitte", true, 100},
                      SimilarityCase{"Berlin", "Berlin-Mitte", false, 83}, SimilarityCase{"12345", "12354", false, 86},
                      SimilarityCase{"Hauptstr.", "Hauptstrasse", true, 96},
                      SimilarityCase{"MEIER", "meier", false, 100},
                      // cp1252 umlauts fold: "ÄÖÜ" against "äöü"
                      SimilarityCase{"\xC4\xD6\xDC", "\xE4\xF6\xFC", false, 100}, SimilarityCase{"", "Meier", false, 0},
                      SimilarityCase{"Meier", "", true, 0}),
    [](const auto& test) {
      const SimilarityCase& c = test.param;
      return velmora::testing::caseNameFromText(test.index,
                                                std::string(c.a) + " to " + c.b + (c.prefix ? " as prefix" : ""));
    });

TEST(Similarity, IsNotSymmetricInPrefixMode) {
  EXPECT_EQ(Similarity(QByteArray("Berlin"), QByteArray("Berlin-Mitte"), true), 100);
  EXPECT_LT(Similarity(QByteArray("Berlin-Mitte"), QByteArray("Berlin"), true), 100);
}

TEST(Similarity, GivenLengthsLimitTheStrings) { EXPECT_EQ(Similarity("Meierhof", 5, "Meier", 5, false), 100); }

}  // namespace
}  // namespace velmora::dupscan
