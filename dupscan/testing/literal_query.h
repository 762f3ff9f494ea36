#pragma once

#include "dupscan/core/candidate_patterns.h"

#include <QByteArray>

// The candidate query as a full scan with the patterns pasted into the SQL
// text as quoted literals: the reference that the prepared, indexed
// statement must match row for row (tests and the benchmark only).
namespace velmora::dupscan::testing {

// "SELECT FIRMA,FIRMA2,STRASSE,PLZ,ORT FROM ADRESSE WHERE (UPPER(STRASSE)
// LIKE UPPER('HA%')) AND (UPPER(PLZ) LIKE UPPER('803%')) AND ..." in cp1252.
QByteArray LiteralCandidateQuery(const CandidatePatterns& patterns);

}  // namespace velmora::dupscan::testing
