// The relationship pairs over a real tenant: both rows written together from
// either side, with and without a contact person, rewritten with new keys
// and chain (keeping a contact person named by the partner's row), deleted
// from either side, and a failure injected at every client call of a write
// leaving the old pair exactly as it was.

#include "desk/relationships/relationship_store.h"

#include "database/datamodule/tests/data_module_fixture.h"
#include "platform/dataset/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "platform/db/testing/query_rows.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora::desk {
namespace {

using database::testing::DataModuleFixture;

// Tests call the store functions on the session's transaction and compare the result through a
// second connection, so only committed rows count. The helpers are public because the case tables
// call them through a RelationshipStore reference, and C++ refuses protected access that way from
// the class TEST_F derives.
class RelationshipStore : public DataModuleFixture {
 public:  // the case tables reach the helpers
  void SetUp() override {
    DataModuleFixture::SetUp();
    for (const char* firma : {"Alpha GmbH", "Beta AG", "Gamma KG"})
      execAsOtherUser(
          QStringLiteral("insert into ADRESSE (FIRMA, TYP) values ('%1', 0)").arg(QString::fromUtf8(firma)));
    alpha = idOf("Alpha GmbH");
    beta = idOf("Beta AG");
    gamma = idOf("Gamma KG");
    paula = newContactPerson(beta, QStringLiteral("Paula"));  // Paula Muster of Beta
    otto = newContactPerson(alpha, QStringLiteral("Otto"));   // Otto Muster of Alpha
  }
  void TearDown() override {
    // A test that stops inside a fault loop may leave a failure armed, which would otherwise hit
    // the calls of the teardown.
    db::FaultInjector::disarm();
    // The fixture's own connection is closed before the base class takes down the tenant it reads.
    reader_.reset();
    DataModuleFixture::TearDown();
  }

  int idOf(const char* firma) const {
    return intOf(QStringLiteral("select ADRESS_ID from ADRESSE where FIRMA = '%1'").arg(QString::fromUtf8(firma)));
  }
  // The store functions must commit this transaction themselves: no test does so, yet stored()
  // sees their rows.
  db::Transaction& work() const { return *session().IBOTransaction(); }

  // The made-up name must not reach the table: a pair to an address is expected with a null
  // PERSONNAME.
  TQuickSearchResult address(int id) const { return {QStringLiteral("Adresse %1").arg(id), id, -1}; }
  TQuickSearchResult person(int adressId, int apId, const char* name) const {
    return {QString::fromUtf8(name), adressId, apId};
  }

  // Every stored row as another user sees it (one connection of its own for
  // all reads: the fault loops read after every client call of a write): "ID1>ID2|ID3|RELSHIP|PERSONNAME"
  // with the addresses by name, a null text as "<null>", in key order.
  QStringList stored() {
    // Connects on first use. The fault tests call stored() before arming the injector, so the
    // connect itself is never the call that fails.
    if (!reader_) {
      db::ConnectionParams params;
      params.database = tenantFile();
      reader_ = std::make_unique<db::Connection>(params);
      reader_->connect();
    }
    // A new transaction for each read, so that commits made since the last one are seen.
    db::Transaction read(*reader_);
    // The inner joins drop a row whose ID1 or ID2 has no address. The coalesce keeps a null text
    // apart from an empty one, which the tests on a missing reverse type depend on.
    return db::testing::rowsOf(
        read,
        QStringLiteral(
            "select a.FIRMA || '>' || b.FIRMA, r.ID3, coalesce(r.RELSHIP, '<null>'), coalesce(r.PERSONNAME, '<null>') "
            "from RELATIONSHIP r join ADRESSE a on a.ADRESS_ID = r.ID1 join ADRESSE b on b.ADRESS_ID = r.ID2 "
            "order by r.RELATIONSHIP_ID"));
  }
  // The keys and chains: "KEY|CHAIN" in key order.
  QStringList keys() const {
    return rowsOf(QStringLiteral("select RELATIONSHIP_ID, CHAIN from RELATIONSHIP order by RELATIONSHIP_ID"));
  }
  // Every pair is two rows whose chain is the key of its first row.
  void expectWellFormedPairs() const {
    // Counts rows with no chain or with a chain other than the lowest key of its group. Rows 7|7
    // and 8|7 pass; 7|8 and 8|8 give one hit, because the chain should be 7.
    EXPECT_EQ(intOf(QStringLiteral("select count(*) from RELATIONSHIP r where r.CHAIN is null or r.CHAIN <> "
                                   "(select min(s.RELATIONSHIP_ID) from RELATIONSHIP s where s.CHAIN = r.CHAIN)")),
              0);
    // Catches what the first query lets through: a lone row 7|7 carries its own key as chain but
    // has no second row.
    EXPECT_EQ(intOf(QStringLiteral("select count(*) from (select CHAIN from RELATIONSHIP group by CHAIN "
                                   "having count(*) <> 2)")),
              0);
  }
  // Builds the text stored() gives for one row, such as "Alpha GmbH>Beta AG|-1|Kunde|<null>". An
  // id other than alpha or beta is named Gamma KG, so pass only these three.
  QString rowText(int id1, int id2, int id3, const char* relship, const char* person = "<null>") const {
    auto name = [this](int id) {
      return id == alpha  ? QStringLiteral("Alpha GmbH")
             : id == beta ? QStringLiteral("Beta AG")
                          : QStringLiteral("Gamma KG");
    };
    return QStringLiteral("%1>%2|%3|%4|%5")
        .arg(name(id1), name(id2))
        .arg(id3)
        .arg(QString::fromUtf8(relship), QString::fromUtf8(person));
  }

  // Runs `write` with the n-th client call failing, for every n until the
  // write needs fewer calls; after each failure what is stored is `before`
  // (or, only for a failure after the commit, `after`).
  void failEveryCall(const std::function<void()>& write, const QStringList& before, const QStringList& after,
                     const std::function<void()>& undo) {
    // Counts the runs in which the failure really struck.
    int failures = 0;
    for (int n = 1; n < 2000; ++n) {
      // Armed anew on each round, one call later than before.
      db::FaultInjector::failCall(n, {db::isc::networkError});
      bool threw = false;
      try {
        write();
      } catch (const std::exception&) {
        threw = true;
      }
      // Still pending means the write made fewer than n calls. If it needs 12, rounds 1 to 12 each
      // fail one of them and round 13 gets here, where the write must succeed.
      if (db::FaultInjector::pending()) {
        // Disarmed before stored(), whose own client calls could otherwise run into the waiting
        // failure.
        db::FaultInjector::disarm();
        EXPECT_FALSE(threw);
        EXPECT_EQ(stored(), after);
        // Guards against an empty proof: if the injector never reached the write, the loop would
        // end at once and look like a success.
        EXPECT_GE(failures, 3);
        return;
      }
      ++failures;
      const QStringList seen = stored();
      // The new pair is there and nothing was thrown, so the failure came after the commit and was
      // absorbed. The old state is restored, because the next round compares with `before` again.
      if (seen == after && !threw) {
        undo();
      } else {
        // In every other case the caller must hear of the failure and find the old rows. A write
        // that commits and still throws fails the check on the rows.
        EXPECT_TRUE(threw) << "call " << n;
        EXPECT_EQ(seen, before) << "call " << n;
      }
      // Stops a write that never gets through, instead of ending the loop without a verdict.
      ASSERT_LT(n, 1999) << "the write never finished";
    }
  }

  int alpha = -1, beta = -1, gamma = -1, paula = -1, otto = -1;

 private:
  std::unique_ptr<db::Connection> reader_;
};

TEST_F(RelationshipStore, ANewPairHasAForwardAndAReverseRowSharingTheFirstKeyAsChain) {
  // The reverse type is listed twice, as given and as stored: an empty one is stored as an empty
  // text, not as null.
  const struct {
    const char* name;
    bool toPerson;
    const char* relshipReturn;
    const char* reverseStored;
  } cases[] = {
      {"to the address", false, "Kunde", "Kunde"},
      {"to a contact person", true, "Kunde", "Kunde"},
      {"without reverse type", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty table, so stored() holds just its own pair.
    execAsOtherUser(QStringLiteral("delete from RELATIONSHIP"));
    const TQuickSearchResult partner = c.toPerson ? person(beta, paula, "Paula Muster") : address(beta);
    const int chain = InsertRelationshipPair(
        work(), {alpha, partner, QStringLiteral("Lieferant"), QString::fromUtf8(c.relshipReturn)});
    // Only the forward row names the contact person; the reverse row has -1 and a null name even
    // when the partner is Paula.
    EXPECT_EQ(
        stored(),
        (QStringList{rowText(alpha, beta, c.toPerson ? paula : -1, "Lieferant", c.toPerson ? "Paula Muster" : "<null>"),
                     rowText(beta, alpha, -1, c.reverseStored)}));
    expectWellFormedPairs();
    // The returned chain is also the key of the forward row: a chain of 41 gives "41|41".
    EXPECT_EQ(keys().value(0), QStringLiteral("%1|%1").arg(chain));
    EXPECT_EQ(GetReverseRelship(work(), chain, chain), QString::fromUtf8(c.reverseStored));
  }
}

TEST_F(RelationshipStore, ANewPairNeedsAPartnerAndAForwardType) {
  // A default partner and an empty forward type are both refused, while an empty reverse type is
  // allowed, as the test above shows.
  EXPECT_THROW(InsertRelationshipPair(work(), {alpha, {}, QStringLiteral("Lieferant"), QString()}),
               std::invalid_argument);
  EXPECT_THROW(InsertRelationshipPair(work(), {alpha, address(beta), QString(), QStringLiteral("Kunde")}),
               std::invalid_argument);
  // The refusal comes before anything is committed, so not even one row is left.
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(RelationshipStore, AFailureAtAnyCallOfACreateLeavesNoHalfPair) {
  // An unrelated pair that also involves Alpha, so the loop shows as well that a failed create
  // leaves other rows alone.
  InsertRelationshipPair(work(), {gamma, address(alpha), QStringLiteral("Partner"), QStringLiteral("Partner")});
  const QStringList before = stored();
  const QStringList after =
      before + QStringList{rowText(alpha, beta, paula, "Lieferant", "Paula Muster"), rowText(beta, alpha, -1, "Kunde")};
  failEveryCall(
      [&] {
        InsertRelationshipPair(
            work(), {alpha, person(beta, paula, "Paula Muster"), QStringLiteral("Lieferant"), QStringLiteral("Kunde")});
      },
      before, after,
      [&] {
        // Deletes only rows with both ends in Alpha and Beta, which keeps the Gamma pair that
        // `before` expects.
        execAsOtherUser(
            QStringLiteral("delete from RELATIONSHIP where ID1 in (%1, %2) and ID2 in (%1, %2)").arg(alpha).arg(beta));
      });
  expectWellFormedPairs();
}

TEST_F(RelationshipStore, AChangeWritesThePairAnewWithNewKeysAndChain) {
  const int chain =
      InsertRelationshipPair(work(), {alpha, address(beta), QStringLiteral("Lieferant"), QStringLiteral("Kunde")});
  const QStringList oldKeys = keys();
  // The forward row is edited here, and its key equals the chain, so the chain serves as the row
  // to replace.
  const int newChain = ReplaceRelationshipPair(
      work(), chain, {alpha, address(gamma), QStringLiteral("Partner"), QStringLiteral("Partner")});
  EXPECT_NE(newChain, chain);
  // Beta's reverse row must go too, although Beta is not part of the new pair.
  EXPECT_EQ(stored(), (QStringList{rowText(alpha, gamma, -1, "Partner"), rowText(gamma, alpha, -1, "Partner")}));
  for (const QString& key : keys()) EXPECT_FALSE(oldKeys.contains(key)) << key.toStdString();
  expectWellFormedPairs();
}

// Alpha -> Paula of Beta, changed from each side of the pair.
TEST_F(RelationshipStore, AChangeFromEitherSideKeepsWhichSideNamesWhichContactPerson) {
  // The partner and the expected rows are functions of the fixture because lambdas stored as plain
  // function pointers cannot capture `this`.
  const struct {
    const char* name;
    bool fromPartner;  // edit Beta's reverse row instead of Alpha's forward row
    TQuickSearchResult (*partner)(const RelationshipStore&);
    QStringList (*expected)(const RelationshipStore&);
  } cases[] = {
      {"from the forward row, the person kept as partner", false,
       [](const RelationshipStore& t) { return t.person(t.beta, t.paula, "Paula Muster"); },
       [](const RelationshipStore& t) {
         // The edited row already names Paula, so only the types change.
         return QStringList{t.rowText(t.alpha, t.beta, t.paula, "Großhändler", "Paula Muster"),
                            t.rowText(t.beta, t.alpha, -1, "Einzelhändler")};
       }},
      {"from the reverse row, the address kept as partner", true,
       [](const RelationshipStore& t) { return t.address(t.alpha); },
       [](const RelationshipStore& t) {
         // Beta's row reads "Beta is Großhändler of Alpha"; Paula stays Beta's
         // person, named by Alpha's row.
         return QStringList{t.rowText(t.alpha, t.beta, t.paula, "Einzelhändler", "Paula Muster"),
                            t.rowText(t.beta, t.alpha, -1, "Großhändler")};
       }},
      {"from the reverse row, a new partner address", true,
       [](const RelationshipStore& t) { return t.address(t.gamma); },
       [](const RelationshipStore& t) {
         // Gamma takes Alpha's place, and its row now names Paula, since she belongs to Beta,
         // which stays in the pair.
         return QStringList{t.rowText(t.gamma, t.beta, t.paula, "Einzelhändler", "Paula Muster"),
                            t.rowText(t.beta, t.gamma, -1, "Großhändler")};
       }},
      {"from the reverse row, a contact person chosen as partner", true,
       [](const RelationshipStore& t) { return t.person(t.alpha, t.otto, "Otto Muster"); },
       [](const RelationshipStore& t) {
         // A person chosen on Beta's side turns the pair round: Beta's row becomes the first one
         // and names Otto. Alpha's row names nobody, so Paula is no longer part of the pair.
         return QStringList{t.rowText(t.beta, t.alpha, t.otto, "Großhändler", "Otto Muster"),
                            t.rowText(t.alpha, t.beta, -1, "Einzelhändler")};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    execAsOtherUser(QStringLiteral("delete from RELATIONSHIP"));
    const int chain = InsertRelationshipPair(
        work(), {alpha, person(beta, paula, "Paula Muster"), QStringLiteral("Lieferant"), QStringLiteral("Kunde")});
    // The reverse row is written right after the forward one and has the next key. The assertion
    // below makes sure that this key belongs to the same chain.
    const int edited = c.fromPartner ? chain + 1 : chain;
    ASSERT_EQ(ReadRelationshipRow(work(), edited).Chain, chain);
    // The address whose card the change is made from, which is ID1 of the edited row.
    const int owner = c.fromPartner ? beta : alpha;
    // As the dialog gives it from that side: the owner's type first.
    ReplaceRelationshipPair(work(), edited,
                            {owner, c.partner(*this), QStringLiteral("Großhändler"), QStringLiteral("Einzelhändler")});
    // Compared in key order, so this also checks which of the two rows was written first.
    EXPECT_EQ(stored(), c.expected(*this));
    expectWellFormedPairs();
  }
}

TEST_F(RelationshipStore, AFailureAtAnyCallOfAChangeLeavesTheOldPair) {
  // Builds the starting pair and rebuilds it after an absorbed failure.
  const auto pairOfAlpha = [&] {
    return InsertRelationshipPair(
        work(), {alpha, person(beta, paula, "Paula Muster"), QStringLiteral("Lieferant"), QStringLiteral("Kunde")});
  };
  int chain = pairOfAlpha();
  const QStringList before = stored();
  // The change is made from Beta, so its first type "Großhändler" lands in Beta's row and "Kunde"
  // in Alpha's, which goes on naming Paula.
  const QStringList after{rowText(alpha, beta, paula, "Kunde", "Paula Muster"),
                          rowText(beta, alpha, -1, "Großhändler")};
  failEveryCall(
      [&] {
        // Reads `chain` anew on each round, since the pair may have been rebuilt under other keys
        // in between.
        ReplaceRelationshipPair(work(), chain + 1,
                                {beta, address(alpha), QStringLiteral("Großhändler"), QStringLiteral("Kunde")});
      },
      before, after,
      [&] {
        execAsOtherUser(QStringLiteral("delete from RELATIONSHIP"));
        // The rebuilt pair has new keys; with the old chain the next round would edit a row that
        // no longer exists.
        chain = pairOfAlpha();
      });
  expectWellFormedPairs();
}

TEST_F(RelationshipStore, DeletingTheChainOfEitherRowRemovesBothRowsAndNoOtherPair) {
  for (const bool fromPartner : {false, true}) {
    SCOPED_TRACE(fromPartner ? "from the partner's row" : "from the forward row");
    execAsOtherUser(QStringLiteral("delete from RELATIONSHIP"));
    const int chain =
        InsertRelationshipPair(work(), {alpha, address(beta), QStringLiteral("Lieferant"), QStringLiteral("Kunde")});
    // A second pair of Alpha's. Deleting by address instead of by chain would take it along and
    // fail the comparison.
    InsertRelationshipPair(work(), {alpha, address(gamma), QStringLiteral("Partner"), QStringLiteral("Partner")});
    const RelationshipRow row = ReadRelationshipRow(work(), fromPartner ? chain + 1 : chain);
    // Makes sure the row was really read from the intended side before its chain is used.
    ASSERT_EQ(row.Id1, fromPartner ? beta : alpha);
    DeleteRelationshipChain(work(), row.Chain);
    EXPECT_EQ(stored(), (QStringList{rowText(alpha, gamma, -1, "Partner"), rowText(gamma, alpha, -1, "Partner")}));
  }
}

TEST_F(RelationshipStore, TheLoadsGiveTheCardsListAndARowWithItsContactPerson) {
  const int toPaula = InsertRelationshipPair(
      work(), {alpha, person(beta, paula, "Paula Muster"), QStringLiteral("Lieferant"), QStringLiteral("Kunde")});
  // Two pairs with Gamma: one belongs in Alpha's list, and the other must stay out of it.
  InsertRelationshipPair(work(), {alpha, address(gamma), QStringLiteral("Partner"), QString()});
  InsertRelationshipPair(work(), {beta, address(gamma), QStringLiteral("Partner"), QString()});
  // The three load functions all fill this one dataset, so each load replaces the rows of the one
  // before.
  dataset::Dataset& set = *data().SQL_RELATIONSHIP;

  LoadAddressRelationships(data(), alpha);
  QStringList partners;
  for (set.First(); !set.Eof(); set.Next()) partners << set.fieldByName(QStringLiteral("FIRMA")).asString();
  // Alpha's rows only: the pair between Beta and Gamma does not appear.
  EXPECT_EQ(partners, (QStringList{QStringLiteral("Beta AG"), QStringLiteral("Gamma KG")}));

  ASSERT_TRUE(LoadRelationship(data(), toPaula));
  EXPECT_EQ(set.fieldByName(QStringLiteral("VORNAME")).asString(), QStringLiteral("Paula"));
  EXPECT_EQ(set.fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Beta AG"));
  ASSERT_TRUE(LoadRelationship(data(), toPaula + 1));  // the reverse row names no person
  // The dataset then has no VORNAME field at all, rather than an empty one, so code reading it has
  // to ask with findField().
  EXPECT_EQ(set.findField(QStringLiteral("VORNAME")), nullptr);
  // An unknown key is reported by the return value, not by an exception.
  EXPECT_FALSE(LoadRelationship(data(), 999999));

  LoadRelationshipRows(data(), beta);
  // Fetches to the end first, so that the count below covers all rows.
  set.FetchAll();
  // Beta owns two rows: the reverse row of Alpha's pair and the forward row to Gamma.
  EXPECT_EQ(set.RecordCount(), 2);
  // A half pair (written by the old program) has no reverse type.
  execAsOtherUser(QStringLiteral("delete from RELATIONSHIP where RELATIONSHIP_ID = %1").arg(toPaula + 1));
  // The chain now holds only the forward row, and the answer is an empty text rather than an
  // error.
  EXPECT_EQ(GetReverseRelship(work(), toPaula, toPaula), QString());
}

}  // namespace
}  // namespace velmora::desk
