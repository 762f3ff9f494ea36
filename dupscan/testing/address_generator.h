#pragma once

#include "dupscan/core/dub_fields.h"

#include <cstdint>
#include <vector>

// German-like addresses for tests and benchmarks: company names, streets
// with umlauts and house-number variants, postcodes (some empty) and
// cities, from a seeded generator so every run builds the same tenant.
namespace velmora::dupscan::testing {

class AddressGenerator {
 public:
  explicit AddressGenerator(std::uint64_t seed) : state_(seed * 2654435761u + 1) {}

  TDubFields next();
  // A variant of an address as a user might type it again: a typo, another
  // case, a house-number variant, the postcode left out.
  TDubFields variant(const TDubFields& address);

 private:
  std::uint32_t draw();
  std::uint32_t below(std::uint32_t n) { return draw() % n; }

  std::uint64_t state_;
};

}  // namespace velmora::dupscan::testing
