#include "dupscan/core/candidate_patterns.h"

#include <gtest/gtest.h>

namespace velmora::dupscan {
namespace {

struct PatternCase {
  const char* street;
  const char* postcode;
  const char* city;
  const char* streetPattern;
  bool contains;
  const char* postcodePattern;
  const char* cityPattern;
};

TEST(BuildCandidatePatterns, TakesShortGermanUpperCasePrefixes) {
  for (const PatternCase& c : {
           PatternCase{"Hauptstra\xDF" "e 5", "80331", "M\xFCnchen", "HA", false, "803", "M"},
           PatternCase{"\xC4u\xDF" "ere Str. 4", "90402", "N\xFCrnberg", "4", true, "904", "N"},
           PatternCase{"\xD6lweg", "1", "\xDC" "berlingen", "", false, "1", ""},
           PatternCase{"M\xFChlweg", "", "ulm", "M", false, "", "UL"},
           PatternCase{"  weg 5-7", " 8a1x", " k\xF6ln", "WE", false, "8A1", "K"},
           PatternCase{"\xDF" "weg 5-7", "", "", "5-7", true, "", ""},
           PatternCase{"", "", "", "", false, "", ""},
           PatternCase{"'%_", "%'", "_a", "'%", false, "%'", "_A"},
       }) {
    const CandidatePatterns p = BuildCandidatePatterns(c.street, c.postcode, c.city);
    EXPECT_EQ(p.street, QByteArray(c.streetPattern)) << c.street;
    EXPECT_EQ(p.streetContains, c.contains) << c.street;
    EXPECT_EQ(p.postcode, QByteArray(c.postcodePattern)) << c.postcode;
    EXPECT_EQ(p.city, QByteArray(c.cityPattern)) << c.city;
  }
}

TEST(EscapeLike, EscapesWildcardsAndTheEscape) {
  EXPECT_EQ(EscapeLike("a%b_c\\d'"), QByteArray("a\\%b\\_c\\\\d'"));
}

TEST(BuildCandidateParameters, DrivesByThePostcodeThenStreetThenCity) {
  const QByteArray unused(12, '\xFF');
  struct Case { CandidatePatterns patterns; DrivingIndex drive; };
  for (const Case& c : {Case{{"HA", false, "803", "M"}, DrivingIndex::Postcode},
                        Case{{"HA", false, "", "M"}, DrivingIndex::Street},
                        Case{{"4", true, "", "M"}, DrivingIndex::City},
                        Case{{"", false, "", ""}, DrivingIndex::Postcode}}) {
    const CandidateParameters p = BuildCandidateParameters(c.patterns);
    EXPECT_EQ(p.drive, c.drive);
    EXPECT_EQ(p.postcodePrefix, c.drive == DrivingIndex::Postcode ? c.patterns.postcode : unused);
    EXPECT_EQ(p.streetPrefix, c.drive == DrivingIndex::Street ? c.patterns.street : unused);
    EXPECT_EQ(p.cityPrefix, c.drive == DrivingIndex::City ? c.patterns.city : unused);
  }
}

TEST(BuildCandidateParameters, FiltersAreEscapedLikePatterns) {
  const CandidateParameters contains = BuildCandidateParameters({"5_7", true, "1%", ""});
  EXPECT_TRUE(contains.streetOn);
  EXPECT_EQ(contains.streetLike, QByteArray("%5\\_7%"));
  EXPECT_EQ(contains.postcodeLike, QByteArray("1\\%%"));
  EXPECT_FALSE(contains.cityOn);

  const CandidateParameters empty = BuildCandidateParameters({});
  EXPECT_FALSE(empty.streetOn);
  EXPECT_EQ(empty.postcodeLike, QByteArray("%"));
}

}  // namespace
}  // namespace velmora::dupscan
