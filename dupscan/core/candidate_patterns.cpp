#include "dupscan/core/candidate_patterns.h"

#include "dupscan/core/address_text.h"

namespace velmora::dupscan {

namespace {

// The first character alone, or nothing when it is special itself.
QByteArray firstUnlessSpecial(const QByteArray& s) {
  if (s.isEmpty() || IsGermanSpecial(static_cast<unsigned char>(s[0]))) return {};
  return s.left(1);
}

// A prefix that no address holds, for the branches that do not drive: their
// index range is then (nearly) empty, and their guard drops what it finds.
const QByteArray& unusedPrefix() {
  static const QByteArray sentinel(12, '\xFF');
  return sentinel;
}

// The lengths of the parts of the combined index keys (ADRESSE_UPPER_PLZ_STRASSE,
// ADRESSE_UPPER_STRASSE_ORT).
constexpr qsizetype kKeyPostcodeLength = 3;
constexpr qsizetype kKeyStreetLength = 2;
constexpr qsizetype kKeyCityLength = 2;

// A combined key's parameter: the heads put together, or a sentinel as long
// as the key when the branch does not drive (the statement takes the
// parameter as long as the key).
QByteArray combinedPrefix(bool drives, const QByteArray& first, const QByteArray& second, qsizetype keyLength) {
  return drives ? QByteArray(first).append(second) : unusedPrefix().left(keyLength);
}

}  // namespace

CandidatePatterns BuildCandidatePatterns(const QByteArray& street, const QByteArray& postcode, const QByteArray& city) {
  CandidatePatterns patterns;
  patterns.street = UpperCaseGerman(TrimText(street).left(2));
  if (HasGermanSpecial(patterns.street)) {
    const QByteArray houseNumber = ExtractHouseNumber(street);
    if (!houseNumber.isEmpty()) {
      patterns.street = houseNumber;
      patterns.streetContains = true;
    } else {
      patterns.street = firstUnlessSpecial(patterns.street);
    }
  }
  patterns.city = UpperCaseGerman(TrimText(city).left(2));
  if (HasGermanSpecial(patterns.city)) patterns.city = firstUnlessSpecial(patterns.city);
  patterns.postcode = UpperCaseGerman(TrimText(postcode).left(3));
  return patterns;
}

QByteArray LiteralHead(const QByteArray& pattern) {
  qsizetype end = 0;
  while (end < pattern.size() && pattern[end] != '%' && pattern[end] != '_') ++end;
  return pattern.left(end);
}

CandidateParameters BuildCandidateParameters(const CandidatePatterns& patterns) {
  CandidateParameters params;
  const QByteArray postcodeHead = LiteralHead(patterns.postcode);
  const QByteArray streetHead = patterns.streetContains ? QByteArray() : LiteralHead(patterns.street);
  const QByteArray cityHead = LiteralHead(patterns.city);
  if (postcodeHead.size() == kKeyPostcodeLength && streetHead.size() == kKeyStreetLength)
    params.drive = DrivingIndex::PostcodeStreet;
  else if (streetHead.size() == kKeyStreetLength && !cityHead.isEmpty())
    params.drive = DrivingIndex::StreetCity;
  else if (!postcodeHead.isEmpty())
    params.drive = DrivingIndex::Postcode;
  else if (!streetHead.isEmpty())
    params.drive = DrivingIndex::Street;
  else if (!cityHead.isEmpty())
    params.drive = DrivingIndex::City;
  else
    params.drive = DrivingIndex::Postcode;  // the empty head: every postcode

  params.postcodePrefix = params.drive == DrivingIndex::Postcode ? postcodeHead : unusedPrefix();
  params.streetPrefix = params.drive == DrivingIndex::Street ? streetHead : unusedPrefix();
  params.cityPrefix = params.drive == DrivingIndex::City ? cityHead : unusedPrefix();
  params.postcodeStreetPrefix = combinedPrefix(params.drive == DrivingIndex::PostcodeStreet, postcodeHead, streetHead,
                                               kKeyPostcodeLength + kKeyStreetLength);
  params.streetCityPrefix =
      combinedPrefix(params.drive == DrivingIndex::StreetCity, streetHead, cityHead, kKeyStreetLength + kKeyCityLength);

  params.postcodeLike = patterns.postcode;
  params.postcodeLike += '%';
  params.streetOn = !patterns.street.isEmpty();
  if (params.streetOn) {
    if (patterns.streetContains) params.streetLike += '%';
    params.streetLike += patterns.street;
    params.streetLike += '%';
  }
  params.cityOn = !patterns.city.isEmpty();
  if (params.cityOn) {
    params.cityLike = patterns.city;
    params.cityLike += '%';
  }
  return params;
}

const char* CandidateQuerySql() {
  // Each branch: its guard, its indexed prefix, then every condition in a
  // form the optimizer does not take as a second index (so one index drives).
  // No ESCAPE clause: a backslash is a plain character, as in a LIKE with a literal.
#define VELMORA_DUP_FILTERS                                          \
  " AND UPPER(PLZ) LIKE UPPER(:PLZ_LIKE)"                            \
  " AND (:STREET_ON = 0 OR UPPER(STRASSE) LIKE UPPER(:STREET_LIKE))" \
  " AND (:CITY_ON = 0 OR UPPER(ORT) LIKE UPPER(:CITY_LIKE))"
#define VELMORA_DUP_SELECT "SELECT FIRMA, FIRMA2, STRASSE, PLZ, ORT FROM ADRESSE WHERE "
  static const char* const sql = VELMORA_DUP_SELECT
      ":DRIVE = 1 AND UPPER(PLZ) STARTING WITH UPPER(:PLZ_PREFIX)" VELMORA_DUP_FILTERS " UNION ALL " VELMORA_DUP_SELECT
      ":DRIVE = 2 AND UPPER(STRASSE) STARTING WITH UPPER(:STREET_PREFIX)" VELMORA_DUP_FILTERS
      " UNION ALL " VELMORA_DUP_SELECT ":DRIVE = 3 AND UPPER(ORT) STARTING WITH UPPER(:CITY_PREFIX)" VELMORA_DUP_FILTERS
      " UNION ALL " VELMORA_DUP_SELECT
      ":DRIVE = 4 AND (UPPER(SUBSTRING(PLZ FROM 1 FOR 3))"
      " || UPPER(SUBSTRING(STRASSE FROM 1 FOR 2))) STARTING WITH UPPER(:PS_PREFIX)" VELMORA_DUP_FILTERS
      " UNION ALL " VELMORA_DUP_SELECT
      ":DRIVE = 5 AND (UPPER(SUBSTRING(STRASSE FROM 1 FOR 2))"
      " || UPPER(SUBSTRING(ORT FROM 1 FOR 2))) STARTING WITH UPPER(:SC_PREFIX)" VELMORA_DUP_FILTERS;
#undef VELMORA_DUP_FILTERS
#undef VELMORA_DUP_SELECT
  return sql;
}

}  // namespace velmora::dupscan
