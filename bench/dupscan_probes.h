#pragma once

#include "dupscan/core/dub_fields.h"

#include <vector>

// The probe sets of the duplicate check's benchmarks: 200 addresses typed
// again (AddressGenerator::variant of stored ones, a sixth of them without
// postcode), the same without postcode, and the same without street.
namespace velmora::bench {

struct ProbeSet {
  const char* name;
  std::vector<dupscan::TDubFields> probes;
};

std::vector<ProbeSet> dupscanProbeSets(const std::vector<dupscan::TDubFields>& addresses);

}  // namespace velmora::bench
