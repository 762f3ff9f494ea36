#pragma once

#include <QByteArray>

// Which rows of ADRESSE can be the same address as a new one: short prefixes
// of street, postcode and city, upper-cased the German way. Pure functions,
// so that the query and its parameters can be checked without a database.
namespace velmora::dupscan {

struct CandidatePatterns {
  // Street: empty = no street condition. Normally a prefix of up to two
  // characters; when those hold an umlaut or "ß" and the street has a house
  // number, streetContains is set and street is that house number, which the
  // row's street must contain somewhere.
  QByteArray street;
  bool streetContains = false;
  QByteArray postcode;  // up to three characters; empty matches every postcode
  QByteArray city;      // empty = no city condition
};

CandidatePatterns BuildCandidatePatterns(const QByteArray& street, const QByteArray& postcode, const QByteArray& city);

// The part of a LIKE pattern before its first wildcard ("%" or "_"): every
// text the pattern matches begins with it, so an index can narrow by it.
QByteArray LiteralHead(const QByteArray& pattern);

// The parameters of the one prepared candidate statement. Exactly one of the
// five indexed branches (postcode, street, city prefix, postcode and street
// together, or street and city together) is driven; the others get a prefix
// that no address holds and a false guard. Every branch applies all
// conditions, so the rows are the same whichever drives.
//
// The two combined branches drive by a key of upper-cased heads: "first
// three characters of PLZ + first two of STRASSE" and "first two characters
// of STRASSE + first two of ORT". A combined key is taken only when every
// part but the last is whole: the postcode pattern begins with three literal
// characters, or the street pattern is a prefix pattern beginning with two.
// Every row that passes the filters then has a key beginning with the heads
// put together, so the index range holds all of them and far fewer other
// rows than one prefix alone. The postcode-and-street key goes first; the
// street-and-city key serves addresses without a (whole) postcode; without a
// street head of two, the postcode, street or city head drives alone.
//
// The patterns keep their LIKE meaning: a "%" or "_" typed into an address
// is a wildcard, as in a LIKE with the text as its pattern, and a quote or
// "\" is a plain character. Only the literal head of a pattern drives an
// index (STARTING WITH takes everything literally); the LIKE filters decide.
enum class DrivingIndex { Postcode = 1, Street = 2, City = 3, PostcodeStreet = 4, StreetCity = 5 };

struct CandidateParameters {
  DrivingIndex drive = DrivingIndex::Postcode;
  QByteArray postcodePrefix;  // driving literal heads (a sentinel when not driving)
  QByteArray streetPrefix;
  QByteArray cityPrefix;
  QByteArray postcodeStreetPrefix;
  QByteArray streetCityPrefix;
  QByteArray postcodeLike;  // filters: the LIKE patterns, wildcards kept
  bool streetOn = false;
  QByteArray streetLike;
  bool cityOn = false;
  QByteArray cityLike;
};

CandidateParameters BuildCandidateParameters(const CandidatePatterns& patterns);

// The SQL text of the candidate statement (FIRMA, FIRMA2, STRASSE, PLZ, ORT
// of ADRESSE), with the named parameters of CandidateParameters. Fixed; no
// address text ever goes into it.
const char* CandidateQuerySql();

}  // namespace velmora::dupscan
