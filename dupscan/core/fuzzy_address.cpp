#include "dupscan/core/fuzzy_address.h"

#include "dupscan/core/address_text.h"
#include "dupscan/core/similarity.h"

#include <algorithm>

namespace velmora::dupscan {

namespace {

void prepare(TDubFields& side) {
  if (side.HausNr.isEmpty()) side.HausNr = ExtractHouseNumber(side.ValStr);
  side.ValStr = TrimText(side.ValStr);
}

// Prefix-mode similarity with the shorter text first (the new one when both
// are equally long); -1 when either is empty.
int prefixSimilarity(const QByteArray& fromNew, const QByteArray& fromCandidate) {
  if (fromNew.isEmpty() || fromCandidate.isEmpty()) return -1;
  if (fromCandidate.size() < fromNew.size()) return Similarity(fromCandidate, fromNew, true);
  return Similarity(fromNew, fromCandidate, true);
}

int houseNumberScore(const QByteArray& fromNew, const QByteArray& fromCandidate) {
  if (fromNew.isEmpty() || fromCandidate.isEmpty()) return 0;
  if (fromNew == fromCandidate) return 30;
  const bool newIsShorter = fromNew.size() <= fromCandidate.size();
  const QByteArray& shorter = newIsShorter ? fromNew : fromCandidate;
  const QByteArray& longer = newIsShorter ? fromCandidate : fromNew;
  return FindWholeNumber(FirstDigitRun(shorter), longer) > 0 ? 21 : 0;
}

QByteArray combinedName(const TDubFields& side) {
  QByteArray joined = side.ValFirma;
  joined += ' ';
  joined += side.ValFirma2;
  return TrimText(joined);
}

}  // namespace

TFuzzyAddress::TFuzzyAddress(const TDubFields& newAddress, const TDubFields& candidate)
    : new_(newAddress), candidate_(candidate) {
  prepare(new_);
  prepare(candidate_);
}

int TFuzzyAddress::StreetScore() const {
  int score = prefixSimilarity(new_.ValStr, candidate_.ValStr);
  score += houseNumberScore(new_.HausNr, candidate_.HausNr);
  if (!new_.ValPLZ.isEmpty() && !candidate_.ValPLZ.isEmpty()) {
    const int postcode = Similarity(new_.ValPLZ, candidate_.ValPLZ, false);
    if (postcode == 100) return score + postcode;
  }
  return score + prefixSimilarity(new_.ValOrt, candidate_.ValOrt);
}

int TFuzzyAddress::CompanyScore() const {
  if (!new_.ValFirma.isEmpty() && !candidate_.ValFirma.isEmpty()) {
    int score = Similarity(new_.ValFirma, candidate_.ValFirma, false);
    if (!new_.ValFirma2.isEmpty() && !candidate_.ValFirma2.isEmpty())
      score += Similarity(new_.ValFirma2, candidate_.ValFirma2, false);
    return score;
  }
  const QByteArray fromNew = combinedName(new_);
  const QByteArray fromCandidate = combinedName(candidate_);
  if (fromNew.isEmpty() || fromCandidate.isEmpty()) return -1;
  const bool newIsShorter = fromNew.size() <= fromCandidate.size();
  const QByteArray shorter = UpperCaseAnsi(newIsShorter ? fromNew : fromCandidate);
  const QByteArray longer = UpperCaseAnsi(newIsShorter ? fromCandidate : fromNew);
  if (longer.contains(shorter)) return 100;
  return Similarity(fromNew, fromCandidate, false);
}

int TFuzzyAddress::TotalScore() {
  total_ = std::min(StreetScore() + CompanyScore(), kMaxScore);
  return total_;
}

}  // namespace velmora::dupscan
