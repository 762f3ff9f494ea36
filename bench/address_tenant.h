#pragma once

#include "dupscan/core/dub_fields.h"

#include <QString>

#include <vector>

// The generated address tenants of the duplicate check's benchmarks:
// German-like addresses from a seeded generator in ADRESSE, cached as
// "dupscan-<count>.fdb" in a folder, since the large ones take long to build.
// Their administrator has the first name "Bench" and no last name; the
// login for that is ", Bench" (last name, comma, first name), password
// "bench".
namespace velmora::bench {

// The addresses of a tenant of `count` addresses, in the order stored.
std::vector<dupscan::TDubFields> generatedAddresses(int count);

// The path of the cached tenant holding `addresses` (as generatedAddresses
// gives them), built when missing; a tenant cached by an older build gets
// the duplicate check's indexes it lacks. Empty after a failure (printed to
// stderr).
QString ensureAddressTenant(const QString& cacheFolder, const std::vector<dupscan::TDubFields>& addresses);

}  // namespace velmora::bench
