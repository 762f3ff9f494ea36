#include "dupscan/check/dupscan_check.h"
#include "dupscan/check/tests/tenant_fixture.h"
#include "dupscan/core/candidate_patterns.h"
#include "dupscan/core/fuzzy_address.h"
#include "dupscan/testing/address_generator.h"
#include "dupscan/testing/literal_query.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>

#include <map>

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
  stored.push_back(
      address("Ohne Stra\xDF"
              "e",
              "", nullptr, "80331", "M\xFCnchen"));
  stored.push_back(address("Ohne Ort", "",
                           "Hauptstra\xDF"
                           "e 5",
                           "80331", nullptr));
  stored.push_back(address("Ohne PLZ", "",
                           "Hauptstra\xDF"
                           "e 5",
                           nullptr, "M\xFCnchen"));
  stored.push_back(address("Leer", "", "", "", ""));
  stored.push_back(address("Kurz", "", "H", "8", "M"));
  // Wildcards, quotes and backslashes stored as data: a probe that took them
  // literally, or one whose wildcard the index branch took literally, would
  // get another candidate set than the literal query.
  stored.push_back(address("Prozent", "", "H%user 5", "8_331", "M%nchen"));
  stored.push_back(address("Strich", "", "_weg 4_", "%0331", "_lm"));
  stored.push_back(address("Quote", "", "O'Connor-Weg 1", "50'67", "K'ln"));
  stored.push_back(address("Backslash", "", "\\weg 1", "\\0331", "H\\mburg"));
  // Rows near the combined postcode-and-street key: a short postcode whose
  // street completes the key "803HA", a postcode of exactly three
  // characters, a street whose second character is a blank.
  stored.push_back(address("Schiebung", "", "3Hauptweg 2", "80", "M\xFCnchen"));
  stored.push_back(address("Genau", "", "Ha 1", "803", "M\xFCnchen"));
  stored.push_back(address("Knapp", "", "H 5", "80331", "M\xFCnchen"));
  // Rows near the combined street-and-city key: a one-character street
  // whose city completes the key "HAM", an empty street, a city whose
  // second character is a blank.
  stored.push_back(address("Verschoben", "", "H", "", "Amberg"));
  stored.push_back(address("Ohne Strasse", "", "", "", "Hamburg"));
  stored.push_back(address("Blankort", "", "Ha 1", "", "M b"));
  insert(stored);

  std::vector<TDubFields> probes;
  for (int i = 0; i < 250; ++i) probes.push_back(generator.variant(stored[std::size_t(i) * 11 % stored.size()]));
  for (int i = 0; i < 50; ++i) probes.push_back(generator.next());
  // Typed-again addresses without a postcode, without a street and without
  // a city: the street-and-city key, the city and the street drive.
  for (int i = 0; i < 100; ++i) {
    TDubFields probe = generator.variant(stored[std::size_t(i) * 23 % stored.size()]);
    probe.ValPLZ.clear();
    probes.push_back(probe);
    probe.ValStr.clear();
    probes.push_back(probe);
    probe = generator.variant(stored[std::size_t(i) * 29 % stored.size()]);
    probe.ValOrt.clear();
    probes.push_back(probe);
  }
  probes.push_back(address("Blank", "",
                           "Hauptstra\xDF"
                           "e 5",
                           "", "M b"));
  probes.push_back(address("Kurz", "", "Ha", "", "Hamburg"));
  probes.push_back(address("Leer", "", "", "", ""));
  probes.push_back(address("Umlaut", "", "\xD6lweg", "",
                           "\xDC"
                           "berlingen"));
  probes.push_back(address("Umlaut", "",
                           "\xC4u\xDF"
                           "ere Str. 4",
                           "", ""));
  probes.push_back(address("Blank", "", "H 5", "8", "M"));
  probes.push_back(address("Hoch", "",
                           "\xE9"
                           "cole 1",
                           "\xFF", "\xE8"));
  // "%" and "_" are wildcards wherever they stand, also before the literal
  // head that drives an index; a quote and a backslash are plain characters.
  // Every street with every postcode: the combined key drives where both
  // heads are whole (three and two literal characters, a prefix street), the
  // other branches where a head is short, holds a wildcard or the street
  // begins with an umlaut.
  const char* const streets[] = {"%",
                                 "_a",
                                 "H%",
                                 "%user 5",
                                 "\xC4u\xDF"
                                 "ere Str. 4_",
                                 "\xDF"
                                 "weg 5%",
                                 "O'",
                                 "'",
                                 "\\w",
                                 "\\",
                                 "Hauptstra\xDF"
                                 "e 5",
                                 "ha",
                                 "H 5",
                                 "\xD6lweg 3",
                                 "M\xFChlweg"};
  const char* const postcodes[] = {"",  "%",     "8_",  "_0331", "80%",    "50'", "\\0",
                                   "'", "80331", "803", "50'67", "\\0331", "80"};
  const char* const cities[] = {"", "M", "_", "%n", "K'", "\\", "_\xFC"};
  std::size_t combination = 0;
  for (const char* street : streets)
    for (const char* postcode : postcodes)
      probes.push_back(address("Meier GmbH", "", street, postcode, cities[combination++ % 7]));

  int nonEmpty = 0;
  std::map<DrivingIndex, int> nonEmptyByDrive;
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
    if (!literal.empty()) {
      ++nonEmpty;
      ++nonEmptyByDrive[BuildCandidateParameters(patterns).drive];
    }
  }
  // The probes must exercise real candidate sets, not only empty ones, and
  // on every branch.
  EXPECT_GT(nonEmpty, 200);
  for (DrivingIndex drive : {DrivingIndex::Postcode, DrivingIndex::Street, DrivingIndex::City,
                             DrivingIndex::PostcodeStreet, DrivingIndex::StreetCity})
    EXPECT_GT(nonEmptyByDrive[drive], 5) << int(drive);
}

// Each branch of the union, in order, reads ADRESSE through its own index.
TEST_F(CandidateQuery, OneIndexDrivesEveryBranch) {
  db::Connection connection = tenant->connect();
  db::Transaction transaction(connection);
  db::Statement statement(transaction, QString::fromLatin1(CandidateQuerySql()));
  const QString plan = statement.plan();
  QStringList indexes;
  const QRegularExpression access(QStringLiteral("ADRESSE (INDEX \\((\\w+)\\)|NATURAL)"));
  for (auto it = access.globalMatch(plan); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    indexes << (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2));
  }
  EXPECT_EQ(indexes, QStringList({QStringLiteral("ADRESSE_UPPER_PLZ"), QStringLiteral("ADRESSE_UPPER_STRASSE"),
                                  QStringLiteral("ADRESSE_UPPER_ORT"), QStringLiteral("ADRESSE_UPPER_PLZ_STRASSE"),
                                  QStringLiteral("ADRESSE_UPPER_STRASSE_ORT")}))
      << plan.toStdString();
}

}  // namespace
}  // namespace velmora::dupscan::testing
