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
           PatternCase{"Hauptstra\xDF"
                       "e 5",
                       "80331", "M\xFCnchen", "HA", false, "803", "M"},
           PatternCase{"\xC4u\xDF"
                       "ere Str. 4",
                       "90402", "N\xFCrnberg", "4", true, "904", "N"},
           PatternCase{"\xD6lweg", "1",
                       "\xDC"
                       "berlingen",
                       "", false, "1", ""},
           PatternCase{"M\xFChlweg", "", "ulm", "M", false, "", "UL"},
           PatternCase{"  weg 5-7", " 8a1x", " k\xF6ln", "WE", false, "8A1", "K"},
           PatternCase{"\xDF"
                       "weg 5-7",
                       "", "", "5-7", true, "", ""},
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

// A wildcard typed into an address keeps its LIKE meaning, so only the
// text before it may drive an index; a quote or backslash is plain text.
// The combined postcode-and-street key drives only when the postcode's head
// has all three characters and the street's prefix head both of its two;
// the street-and-city key when the street's head has both of its two and
// the city has a head at all.
TEST(BuildCandidateParameters, OnlyTheLiteralHeadDrivesAnIndex) {
  const QByteArray unused(12, '\xFF');
  struct Case {
    const char* name;
    CandidatePatterns patterns;
    DrivingIndex drive;
    const char* head;
  };
  for (const Case& c :
       {Case{"postcode and street", {"HA", false, "803", "M"}, DrivingIndex::PostcodeStreet, "803HA"},
        Case{"blank in both heads", {"H ", false, "8 0", ""}, DrivingIndex::PostcodeStreet, "8 0H "},
        Case{"quote and backslash", {"O'", false, "\\1'", "'"}, DrivingIndex::PostcodeStreet, "\\1'O'"},
        Case{"short postcode, street and city", {"HA", false, "80", "M"}, DrivingIndex::StreetCity, "HAM"},
        Case{"short postcode and street", {"HA", false, "80", ""}, DrivingIndex::Postcode, "80"},
        Case{"one street character", {"M", false, "803", "M"}, DrivingIndex::Postcode, "803"},
        Case{"no street", {"", false, "803", "M"}, DrivingIndex::Postcode, "803"},
        Case{"street contains house number", {"12", true, "803", ""}, DrivingIndex::Postcode, "803"},
        Case{"street wildcard second", {"H%", false, "803", ""}, DrivingIndex::Postcode, "803"},
        Case{"postcode wildcard third", {"HA", false, "80_", "M"}, DrivingIndex::StreetCity, "HAM"},
        Case{"no postcode", {"HA", false, "", "MU"}, DrivingIndex::StreetCity, "HAMU"},
        Case{"no postcode, city wildcard second", {"HA", false, "", "B_"}, DrivingIndex::StreetCity, "HAB"},
        Case{"no postcode, blank in the heads", {"H ", false, "", "B "}, DrivingIndex::StreetCity, "H B "},
        Case{"no postcode, no city", {"HA", false, "", ""}, DrivingIndex::Street, "HA"},
        Case{"no postcode, city wildcard first", {"HA", false, "", "%M"}, DrivingIndex::Street, "HA"},
        Case{"no postcode, one street character", {"M", false, "", "BE"}, DrivingIndex::Street, "M"},
        Case{"no postcode, street wildcard second", {"H_", false, "", "BE"}, DrivingIndex::Street, "H"},
        Case{"contains", {"4", true, "", "M"}, DrivingIndex::City, "M"},
        Case{"no postcode, no street", {"", false, "", "BE"}, DrivingIndex::City, "BE"},
        Case{"nothing", {"", false, "", ""}, DrivingIndex::Postcode, ""},
        Case{"postcode wildcard inside", {"HA", false, "8_3", "M"}, DrivingIndex::StreetCity, "HAM"},
        Case{"postcode wildcard first", {"HA", false, "%12", ""}, DrivingIndex::Street, "HA"},
        Case{"street wildcard first", {"_A", false, "_", "M"}, DrivingIndex::City, "M"},
        Case{"only wildcards", {"%", false, "%", "_"}, DrivingIndex::Postcode, ""},
        Case{"quote and backslash, short", {"O'", false, "\\1", "'"}, DrivingIndex::StreetCity, "O''"},
        Case{"backslash, short", {"\\w", false, "\\1", ""}, DrivingIndex::Postcode, "\\1"}}) {
    const CandidateParameters p = BuildCandidateParameters(c.patterns);
    EXPECT_EQ(p.drive, c.drive) << c.name;
    EXPECT_EQ(p.postcodePrefix, c.drive == DrivingIndex::Postcode ? QByteArray(c.head) : unused) << c.name;
    EXPECT_EQ(p.streetPrefix, c.drive == DrivingIndex::Street ? QByteArray(c.head) : unused) << c.name;
    EXPECT_EQ(p.cityPrefix, c.drive == DrivingIndex::City ? QByteArray(c.head) : unused) << c.name;
    EXPECT_EQ(p.postcodeStreetPrefix, c.drive == DrivingIndex::PostcodeStreet ? QByteArray(c.head) : unused.left(5))
        << c.name;
    EXPECT_EQ(p.streetCityPrefix, c.drive == DrivingIndex::StreetCity ? QByteArray(c.head) : unused.left(4)) << c.name;
  }
}

TEST(BuildCandidateParameters, FiltersAreThePatternsWithTheirWildcards) {
  const CandidateParameters contains = BuildCandidateParameters({"5_7", true, "1%", ""});
  EXPECT_TRUE(contains.streetOn);
  EXPECT_EQ(contains.streetLike, QByteArray("%5_7%"));
  EXPECT_EQ(contains.postcodeLike, QByteArray("1%%"));
  EXPECT_FALSE(contains.cityOn);

  const CandidateParameters plain = BuildCandidateParameters({"O'", false, "\\", "K"});
  EXPECT_EQ(plain.streetLike, QByteArray("O'%"));
  EXPECT_EQ(plain.postcodeLike, QByteArray("\\%"));
  EXPECT_TRUE(plain.cityOn);
  EXPECT_EQ(plain.cityLike, QByteArray("K%"));

  const CandidateParameters empty = BuildCandidateParameters({});
  EXPECT_FALSE(empty.streetOn);
  EXPECT_EQ(empty.postcodeLike, QByteArray("%"));
}

}  // namespace
}  // namespace velmora::dupscan
