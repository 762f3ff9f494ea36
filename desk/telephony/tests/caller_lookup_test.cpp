/*
 * Tests the caller lookup from the typed number down to the index rows. A table of worked examples
 * fixes the number of passes, the rows and the hit weight, and a second test compares the
 * candidates with those of likeLoopLookup over many combinations of settings. The remaining tests
 * cover the query plan, a number without digits, the change notification and a query that fails.
 * The service counts in DurchlaufZ and LastRecCount, which find resets before each lookup.
 */
#include "desk/telephony/caller_digits.h"
#include "desk/telephony/testing/like_loop_lookup.h"
#include "desk/telephony/tests/tapi_tenant_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <gtest/gtest.h>

namespace velmora::desk {
namespace {

// Reduces the candidates to the three index columns, in their order, so they compare directly with
// the result of likeLoopLookup.
testing::IndexKeys keysOf(const TPersonsResult& persons) {
  testing::IndexKeys keys;
  for (const TCollectionPerson& p : persons) keys.append({p.ObjLinkZ, p.Link1Id, p.Link2Id});
  return keys;
}

class CallerLookup : public testing::TapiTenantFixture {
 protected:
  // The counters are zeroed by hand, so that what a test reads afterwards belongs to this lookup
  // alone.
  void find(const char* number, int threshold, int mode) {
    service->UseOutPut = true;
    service->ClearOutput = true;
    service->DurchlaufZ = 0;
    service->LastRecCount = 0;
    service->FindCaller(QLatin1String(number), threshold, mode);
  }
};

TEST_F(CallerLookup, WorkedExamples) {
  const struct {
    const char* name;
    const char* number;
    int threshold;
    int mode;
    bool tolerant;
    int passes;
    int rows;
    // Weight from rows and passes: 0897770 has 3 rows in 1 pass, 100 div 3 = 33; 0221555123 has 1
    // row in 2 passes, 100 div 2 = 50.
    int weight;
  } cases[] = {
      {"one row matches the full number", "040111222", 2, 0, true, 1, 1, 100},
      {"three rows and threshold 2 stop at once", "0897770", 2, 0, true, 1, 3, 33},
      {"ten digits miss, the first eight match one", "0221555123", 2, 1, true, 2, 1, 50},
      {"never matches: ends when the cut reaches the length", "333", 2, 0, true, 2, 0, 0},
      {"the international form finds the national entry at once", "+49 40 111222", 2, 0, true, 1, 1, 100},
      {"not tolerant: only values beginning with the part", "2215551", 2, 1, false, 4, 0, 0},
      {"tolerant: values containing the part", "2215551", 2, 1, true, 1, 1, 100},
  };
  for (const auto& c : cases) {
    // The service asks for this member through the fixture's tolerantMatch callback, so it can
    // change while the service is running.
    tolerant = c.tolerant;
    find(c.number, c.threshold, c.mode);
    EXPECT_EQ(service->DurchlaufZ, c.passes) << c.name;
    EXPECT_EQ(service->LastRecCount, c.rows) << c.name;
    EXPECT_EQ(service->OutPutPersons()->size(), c.rows) << c.name;
    EXPECT_EQ(service->TrefferW(), c.weight) << c.name;
  }
}

// The index lookup gives exactly the candidates of the LIKE loop, for both
// modes, several thresholds, with and without clearing between queries.
TEST_F(CallerLookup, GivesTheCandidatesOfTheLikeLoop) {
  const char* numbers[] = {"040111222",          "0897770", "897770", "+49 89 7770", "0221555123",  "01715550001",
                           "+49 160 9990002-99", "7770",    "0",      "333",         "004940111222"};
  // 2 match settings, 11 numbers, 2 modes, 4 thresholds and 2 ways of clearing make 352
  // comparisons.
  for (const bool tolerantMatch : {true, false}) {
    tolerant = tolerantMatch;
    for (const char* number : numbers) {
      for (int mode : {0, 1}) {
        for (int threshold : {0, 1, 2, 5}) {
          for (const bool clear : {true, false}) {
            // Emptied by hand, because the runs without clearing would otherwise start with the
            // candidates of the run before.
            service->OutPutPersons()->clear();
            service->UseOutPut = clear;
            service->ClearOutput = clear;
            service->FindCaller(QLatin1String(number), threshold, mode);
            // FindCaller gets the number as typed and converts it itself, while likeLoopLookup
            // expects digits and so gets the result of callerDigits.
            EXPECT_EQ(keysOf(*service->OutPutPersons()),
                      testing::likeLoopLookup(*session().IBOTransaction(), callerDigits(QLatin1String(number)),
                                              threshold, mode, tolerant, clear))
                << number << " mode " << mode << " threshold " << threshold << " clear " << clear << " tolerant "
                << tolerantMatch;
          }
        }
      }
    }
  }
}

// The ends-with query runs on the reversed-digits index, not over the table.
TEST_F(CallerLookup, EndsWithIsAnIndexLookup) {
  // Reversing turns an ends-with match into a begins-with match: 0897770 becomes 0777980, which
  // starts with 0777, the reversed part 7770. OBJZID + 0 is an expression, so a plain index on
  // OBJZID cannot be chosen for it.
  db::Statement select(*session().IBOTransaction(),
                       QStringLiteral("SELECT OBJ_ID, OBJZID, LINK1_ID, LINK2_ID FROM OBJLINKZ WHERE REVERSE(WERT) "
                                      "STARTING WITH :PART AND OBJZID + 0 IN (2, 3, 4, 5)"));
  const QString plan = select.plan();
  EXPECT_TRUE(plan.contains(QStringLiteral("OBJLINKZ_WERT_REVERSED"))) << plan.toStdString();
  EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << plan.toStdString();
}

TEST_F(CallerLookup, ANumberWithoutDigitsFindsNothing) {
  find("Zentrale", 2, 0);
  EXPECT_EQ(service->DurchlaufZ, 0);
  EXPECT_TRUE(service->OutPutPersons()->isEmpty());
}

TEST_F(CallerLookup, ReportsEachQueryAndCountsAFailedOneAsNoMatch) {
  int changes = 0;
  service->UseOutPut = true;
  service->OnOutPutChange = [&changes](TTapiServices*) { ++changes; };
  // Three rows end in 7770, those of Anna, Hans and Karl, but the change is reported once for the
  // query and not once per row.
  EXPECT_EQ(service->QueryNumber(QStringLiteral("7770"), 0), 3);
  EXPECT_EQ(changes, 1);

  // An empty context offers no transaction to read through. The failure is logged and gives 0
  // rows, but the pass still counts.
  TTapiServices broken(TTapiServices::Context{});
  broken.Start();
  EXPECT_EQ(broken.QueryNumber(QStringLiteral("7770"), 0), 0);
  EXPECT_EQ(broken.DurchlaufZ, 1);
  EXPECT_TRUE(database::testing::programLog().contains(
      QStringLiteral("time critical error: problems while getting number from TELRES. (db?)")));
}

}  // namespace
}  // namespace velmora::desk
