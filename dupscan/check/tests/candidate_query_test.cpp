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

class CandidateQuery : public TenantFixture {
 protected:
  // Every row the prepared statement gives, as the check reads it: with a
  // threshold below any score and no stored decision, all rows are collected.
  std::vector<TDubFields> preparedRows(const TDubFields& probe) {
    TDupscan check(&cursor, &pipeline, {});
    check.Threshold = -1000;
    check.NewAddress = probe;
    check.Check();
    return check.candidates();
  }
};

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
  insert(stored);

  std::vector<TDubFields> probes;
  for (int i = 0; i < 250; ++i) probes.push_back(generator.variant(stored[std::size_t(i) * 11 % stored.size()]));
  for (int i = 0; i < 50; ++i) probes.push_back(generator.next());
  probes.push_back(address("Leer", "", "", "", ""));
  probes.push_back(address("Umlaut", "", "\xD6lweg", "", "\xDC" "berlingen"));
  probes.push_back(address("Umlaut", "", "\xC4u\xDF" "ere Str. 4", "", ""));
  probes.push_back(address("Blank", "", "H 5", "8", "M"));
  probes.push_back(address("Hoch", "", "\xE9" "cole 1", "\xFF", "\xE8"));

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

    const std::vector<TDubFields> prepared = preparedRows(probe);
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
