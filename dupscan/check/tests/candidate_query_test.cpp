#include "dupscan/check/dupscan_check.h"
#include "dupscan/check/tests/tenant_fixture.h"
#include "dupscan/core/candidate_patterns.h"
#include "dupscan/core/fuzzy_address.h"
#include "dupscan/testing/address_generator.h"
#include "dupscan/testing/literal_query.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace velmora::dupscan::testing {
namespace {

bool sameRow(const TDubFields& a, const TDubFields& b) {
  return a.ValFirma == b.ValFirma && a.ValFirma2 == b.ValFirma2 && a.ValStr == b.ValStr && a.ValPLZ == b.ValPLZ &&
         a.ValOrt == b.ValOrt;
}

using CandidateQuery = TenantFixture;

// The indexed statement returns exactly the rows of the full-scan query with
// pasted literals, in the same order, and every check decides the same.
TEST_F(CandidateQuery, EqualsTheLiteralFullScanOnAGeneratedTenant) {
  AddressGenerator generator(7);
  std::vector<TDubFields> stored;
  for (int i = 0; i < 3000; ++i) stored.push_back(generator.next());
  stored.push_back(address("Ohne Stra\xDF" "e", "", nullptr, "80331", "M\xFCnchen"));
  stored.push_back(address("Ohne Ort", "", "Hauptstra\xDF" "e 5", "80331", nullptr));
  stored.push_back(address("Ohne PLZ", "", "Hauptstra\xDF" "e 5", nullptr, "M\xFCnchen"));
  stored.push_back(address("Leer", "", "", "", ""));
  stored.push_back(address("Kurz", "", "H", "8", "M"));
  // Wildcards, quotes and backslashes stored as data: a probe that took them
  // literally, or one whose wildcard the index branch took literally, would
  // get another candidate set than the literal query.
  stored.push_back(address("Prozent", "", "H%user 5", "8_331", "M%nchen"));
  stored.push_back(address("Strich", "", "_weg 4_", "%0331", "_lm"));
  stored.push_back(address("Quote", "", "O'Connor-Weg 1", "50'67", "K'ln"));
  stored.push_back(address("Backslash", "", "\\weg 1", "\\0331", "H\\mburg"));
  insert(stored);

  std::vector<TDubFields> probes;
  for (int i = 0; i < 250; ++i) probes.push_back(generator.variant(stored[std::size_t(i) * 11 % stored.size()]));
  for (int i = 0; i < 50; ++i) probes.push_back(generator.next());
  probes.push_back(address("Leer", "", "", "", ""));
  probes.push_back(address("Umlaut", "", "\xD6lweg", "", "\xDC" "berlingen"));
  probes.push_back(address("Umlaut", "", "\xC4u\xDF" "ere Str. 4", "", ""));
  probes.push_back(address("Blank", "", "H 5", "8", "M"));
  probes.push_back(address("Hoch", "", "\xE9" "cole 1", "\xFF", "\xE8"));
  // "%" and "_" are wildcards wherever they stand, also before the literal
  // head that drives an index; a quote and a backslash are plain characters.
  const char* const streets[] = {"%", "_a", "H%", "%user 5", "\xC4u\xDF" "ere Str. 4_", "\xDF" "weg 5%", "O'", "'",
                                 "\\w", "\\"};
  const char* const postcodes[] = {"", "%", "8_", "_0331", "80%", "50'", "\\0", "'"};
  const char* const cities[] = {"", "M", "_", "%n", "K'", "\\", "_\xFC"};
  for (std::size_t i = 0; i < 140; ++i)
    probes.push_back(address("Meier GmbH", "", streets[i % 10], postcodes[i % 8], cities[i % 7]));

  int nonEmpty = 0;
  for (const TDubFields& probe : probes) {
    const CandidatePatterns patterns = BuildCandidatePatterns(probe.ValStr, probe.ValPLZ, probe.ValOrt);
    const std::vector<TDubFields> literal = rowsOf(LiteralCandidateQuery(patterns));
    for (int threshold : {285, 200}) {
      TDubFields decided;
      std::vector<TDubFields> shown;
      TDupscan check(&cursor, &pipeline,
                     [&shown](const TDubFields&, const std::vector<TDubFields>& candidates, bool, StoredDecision&) {
                       shown = candidates;
                       return false;
                     });
      check.NewAddress = probe;
      check.Threshold = threshold;
      const TDubCheckResult result = check.Check();

      std::vector<TDubFields> expected;
      for (const TDubFields& row : literal) {
        TFuzzyAddress pair(probe, row);
        if (pair.TotalScore() >= threshold) expected.push_back(pair.candidate());
      }
      EXPECT_EQ(result, expected.empty() ? dcrNoDuplicate : dcrDiscarded) << probe.ValStr.constData();
      ASSERT_EQ(shown.size(), expected.size()) << probe.ValStr.constData() << " / " << probe.ValPLZ.constData();
      for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(sameRow(shown[i], expected[i]));
    }

    const std::vector<TDubFields> prepared = candidateRows(probe);
    ASSERT_EQ(prepared.size(), literal.size()) << probe.ValStr.constData() << " / " << probe.ValPLZ.constData();
    for (std::size_t i = 0; i < literal.size(); ++i) {
      TFuzzyAddress pair(probe, literal[i]);
      EXPECT_TRUE(sameRow(prepared[i], pair.candidate())) << i;
    }
    if (!literal.empty()) ++nonEmpty;
  }
  // The probes must exercise real candidate sets, not only empty ones.
  EXPECT_GT(nonEmpty, 200);
}

TEST_F(CandidateQuery, OneIndexDrivesEveryBranch) {
  db::Connection connection = tenant->connect();
  db::Transaction transaction(connection);
  db::Statement statement(transaction, QString::fromLatin1(CandidateQuerySql()));
  const QString plan = statement.plan();
  EXPECT_TRUE(plan.contains(QStringLiteral("ADRESSE_UPPER_PLZ"))) << plan.toStdString();
  EXPECT_TRUE(plan.contains(QStringLiteral("ADRESSE_UPPER_STRASSE"))) << plan.toStdString();
  EXPECT_TRUE(plan.contains(QStringLiteral("ADRESSE_UPPER_ORT"))) << plan.toStdString();
  EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << plan.toStdString();
}

}  // namespace
}  // namespace velmora::dupscan::testing
