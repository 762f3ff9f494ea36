/*
 * Probe k is the same address variant in all three sets, so their figures differ only by the
 * cleared field.
 */
#include "bench/dupscan_probes.h"

#include "dupscan/testing/address_generator.h"

namespace velmora::bench {

std::vector<ProbeSet> dupscanProbeSets(const std::vector<dupscan::TDubFields>& addresses) {
  dupscan::testing::AddressGenerator variants(5);
  ProbeSet asGenerated{"generated", {}}, withoutPostcode{"no postcode", {}}, withoutStreet{"no street", {}};
  // A stride of 7919 spreads the probes over the list, wrapping at its end: 10 000 addresses give
  // 0, 7919, 5838.
  for (std::size_t i = 0; asGenerated.probes.size() < 200; i = (i + 7919) % addresses.size()) {
    const dupscan::TDubFields probe = variants.variant(addresses[i]);
    asGenerated.probes.push_back(probe);
    withoutPostcode.probes.push_back(probe);
    withoutPostcode.probes.back().ValPLZ.clear();
    withoutStreet.probes.push_back(probe);
    withoutStreet.probes.back().ValStr.clear();
  }
  return {asGenerated, withoutPostcode, withoutStreet};
}

}  // namespace velmora::bench
