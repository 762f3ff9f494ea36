#include "dupscan/check/dupscan_check.h"
#include "dupscan/check/tests/tenant_fixture.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"

namespace velmora::dupscan::testing {
namespace {

// A decider that records its calls and answers as told.
struct RecordingDecider {
  int calls = 0;
  bool keep = false;
  std::vector<TDubFields> shown;
  std::optional<StoredDecision> store;

  DuplicateDecider callback() {
    return [this](const TDubFields&, const std::vector<TDubFields>& candidates, bool, StoredDecision& decision) {
      ++calls;
      shown = candidates;
      if (store) decision = *store;
      return keep;
    };
  }
};

class Check : public TenantFixture {
 protected:
  void SetUp() override {
    TenantFixture::SetUp();
    insert({address("Meier GmbH", "",
                    "Hauptstra\xDF"
                    "e 5",
                    "80331", "M\xFCnchen"),
            address("Meier GmbH", "", "Hauptstr. 5", "80331", "M\xFCnchen"),
            address("Schulz KG", "", "Bahnhofstr. 1", "10115", "Berlin"),
            address("O'Neill & 100% Bau_Co", "", "O'Connor-Weg 1", "50667", "K\xF6ln"),
            address("\xC9"
                    "cole \xC0 Paris",
                    "",
                    "\xC4u\xDF"
                    "ere Str. 4",
                    "", "\xD6hringen")});
  }

  TDubCheckResult check(const TDubFields& fresh, RecordingDecider& decider, int threshold = kDefaultThreshold,
                        StoredDecision stored = {}) {
    TDupscan object(&cursor, &pipeline, decider.callback());
    object.NewAddress = fresh;
    object.Threshold = threshold;
    object.Decision = stored;
    const TDubCheckResult result = object.Check();
    lastDecision = object.Decision;
    return result;
  }

  StoredDecision lastDecision;
};

TEST_F(Check, DecidesByTheDeciderOrTheStoredDecision) {
  const TDubFields meier = address("Meier GmbH", "",
                                   "Hauptstra\xDF"
                                   "e 5",
                                   "80331", "M\xFCnchen");
  struct Case {
    const char* name;
    bool keep;
    StoredDecision stored;
    TDubCheckResult result;
    int dialogs;
  };
  for (const Case& c : {Case{"keep", true, {}, dcrAccepted, 1}, Case{"discard", false, {}, dcrDiscarded, 1},
                        Case{"stored discard covers", true, {true, false, 283}, dcrDiscarded, 0},
                        Case{"stored accept covers", false, {true, true, 283}, dcrAcceptedForAll, 0},
                        // 330 is above the second row's score: that one still goes to the dialog, but the
                        // identical row's stored decision settles the check
                        Case{"stored accept from 330", false, {true, true, 330}, dcrAcceptedForAll, 0}}) {
    RecordingDecider decider;
    decider.keep = c.keep;
    EXPECT_EQ(check(meier, decider, kDefaultThreshold, c.stored), c.result) << c.name;
    EXPECT_EQ(decider.calls, c.dialogs) << c.name;
  }
}

TEST_F(Check, CollectsEverySimilarRowWithItsScore) {
  RecordingDecider decider;
  EXPECT_EQ(check(address("Meier GmbH", "", "Hauptstr. 5", "80331", "M\xFCnchen"), decider, 250), dcrDiscarded);
  ASSERT_EQ(decider.shown.size(), 2u);
  EXPECT_EQ(decider.shown[0].ValStr, QByteArray("Hauptstra\xDF"
                                                "e 5"));
  EXPECT_EQ(decider.shown[0].HausNr, QByteArray("5"));
  EXPECT_LT(decider.shown[0].Score, 330);
  EXPECT_EQ(decider.shown[1].Score, 330);
}

TEST_F(Check, NoSimilarAddressAsksNothing) {
  RecordingDecider decider;
  EXPECT_EQ(check(address("Anders AG", "", "Waldweg 9", "01067", "Dresden"), decider), dcrNoDuplicate);
  EXPECT_EQ(decider.calls, 0);
}

TEST_F(Check, TheDeciderMayStoreADecisionForAll) {
  RecordingDecider decider;
  decider.store = StoredDecision{true, false, 287};
  EXPECT_EQ(check(address("Schulz KG", "", "Bahnhofstr. 1", "10115", "Berlin"), decider), dcrDiscarded);
  EXPECT_TRUE(lastDecision.applyToAll);
  EXPECT_EQ(lastDecision.allThreshold, 287);
}

// Bad input never breaks or changes the statement. "%" and "_" act as
// wildcards, as in a LIKE with the text as its pattern; quotes, backslashes
// and bytes above 0x7F are matched as plain characters.
TEST_F(Check, HostileTextKeepsTheLikeMeaning) {
  struct Case {
    TDubFields fresh;
    std::size_t candidates;
    TDubCheckResult result;
  };
  for (const Case& c : {
           Case{address("O'Neill & 100% Bau_Co", "", "O'Connor-Weg 1", "50667", "K\xF6ln"), 1, dcrDiscarded},
           Case{address("'; DROP TABLE ADRESSE; --", "", "'", "'", "'"), 0, dcrNoDuplicate},
           Case{address("Meier GmbH", "", "%", "%", "%"), 5, dcrNoDuplicate},
           Case{address("Meier GmbH", "", "H_", "8_", "M_"), 2, dcrNoDuplicate},
           Case{address("Meier GmbH", "", "\\", "\\", "\\"), 0, dcrNoDuplicate},
           Case{address("\xC9"
                        "cole \xC0 Paris",
                        "",
                        "\xC4u\xDF"
                        "ere Str. 4",
                        "", "\xD6hringen"),
                1, dcrDiscarded},
           Case{address("", "", "", "", ""), 5, dcrNoDuplicate},
       }) {
    RecordingDecider decider;
    EXPECT_EQ(check(c.fresh, decider), c.result) << c.fresh.ValStr.constData();
    EXPECT_EQ(candidateRows(c.fresh).size(), c.candidates) << c.fresh.ValStr.constData();
  }
  EXPECT_EQ(rowsOf("SELECT FIRMA, FIRMA2, STRASSE, PLZ, ORT FROM ADRESSE").size(), 5u);
}

TEST_F(Check, FailuresGiveZeroAndKeepTheDecision) {
  RecordingDecider decider;
  const TDubFields meier = address("Meier GmbH", "", "Hauptstr. 5", "80331", "M\xFCnchen");
  const StoredDecision stored{true, true, 100};

  db::FaultInjector::failCall(1, {db::isc::networkError});
  EXPECT_EQ(check(meier, decider, kDefaultThreshold, stored), dcrError);
  db::FaultInjector::disarm();
  EXPECT_TRUE(lastDecision.applyToAll);

  TDupscan orphan(nullptr, nullptr, decider.callback());
  EXPECT_EQ(orphan.Check(), dcrError);

  pipeline.Disconnect();
  EXPECT_EQ(check(meier, decider), dcrError);
  EXPECT_EQ(decider.calls, 0);
  // The pipeline opens again and the same cursor works on.
  ASSERT_TRUE(pipeline.Connect());
  EXPECT_EQ(check(meier, decider), dcrDiscarded);
}

}  // namespace
}  // namespace velmora::dupscan::testing
