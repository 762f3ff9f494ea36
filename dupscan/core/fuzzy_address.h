#pragma once

#include "dupscan/core/dub_fields.h"

// One pair under comparison: the new address and a candidate row, scored on
// the scale 0..330 (street 0..100, house number 0/21/30, postcode or city
// 0..100, company 0..200). A part that cannot be compared because a value is
// empty counts -1.
namespace velmora::dupscan {

inline constexpr int kMaxScore = 330;

class TFuzzyAddress {
 public:
  // Prepares the pair: a side without HausNr gets the house number of its
  // street, then both streets are trimmed.
  TFuzzyAddress(const TDubFields& newAddress, const TDubFields& candidate);

  const TDubFields& newAddress() const { return new_; }
  const TDubFields& candidate() const { return candidate_; }

  int StreetScore() const;
  int CompanyScore() const;
  // StreetScore + CompanyScore, capped at 330; also kept in score().
  int TotalScore();
  int score() const { return total_; }

 private:
  TDubFields new_;
  TDubFields candidate_;
  int total_ = 0;
};

}  // namespace velmora::dupscan
