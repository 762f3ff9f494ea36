// The counters of serial numbers in the Strings table: drawing, reading,
// setting up and deleting, and two users drawing from one counter at once.

#include "core/dates/convert_error.h"
#include "database/datafields/incremental_field.h"
#include "database/strings/strings_data.h"
#include "database/strings/testing/session_tenant.h"
#include "platform/db/transaction.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>

namespace velmora::database {
namespace {

class CounterTest : public ::testing::Test {
 protected:
  void SetUp() override { strings.setTransaction(session.transaction.get()); }

  QString stored(int id) const {
    return session.tenant
        .scalar(QStringLiteral("select STR2 from STRINGS where OBJECT = 41 and ID = %1 and STR1 = 'Geraet'").arg(id))
        .toString();
  }
  int rows() const { return session.tenant.scalar("select count(*) from STRINGS where OBJECT = 41").toInt(); }

  testing::SessionTenant session{QStringLiteral("counters")};
  TIBData strings;
  TincrementalField counter{&strings};
};

TEST_F(CounterTest, DrawingHandsOutTheStoredValueAndLeavesTheNextOne) {
  counter.SetCounter("Geraet", 41, 4);
  EXPECT_EQ(counter.NextValue("GERAET"), 41) << "names compare without regard to case";
  EXPECT_EQ(stored(1), "42") << "the counter keeps its decimal text";
  counter.AutoInc = false;
  EXPECT_EQ(counter.NextValue("Geraet"), 42);
  EXPECT_EQ(stored(1), "42") << "without AutoInc the counter is only read";
  EXPECT_EQ(counter.GetDigits("geraet"), 4);
  EXPECT_EQ(counter.GetDigits("unbekannt"), 0);
}

TEST_F(CounterTest, SetUpRepairsAHalfCounterAndDeletingRemovesBothRows) {
  session.tenant.exec("insert into STRINGS (OBJECT, ID, STR1, STR2) values (41, 2, 'Geraet', '3')");
  counter.SetCounter("Geraet", 7, 5);
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(stored(2), "5");
  EXPECT_EQ(counter.NextValue("Geraet"), 7);
  counter.SetCounter("Zweiter", 1, 1);
  EXPECT_EQ(counter.GetCounterNames(), (QStringList{"Geraet", "Zweiter"}));

  EXPECT_TRUE(counter.DeleteCounter("Geraet"));
  EXPECT_EQ(rows(), 2) << "only the other counter is left";
  counter.SetCounter("Geraet", 100, 3);
  EXPECT_EQ(counter.NextValue("Geraet"), 100) << "a new counter of the old name starts from its values";
}

TEST_F(CounterTest, AMissingOrUnreadableCounterIsAnErrorAndStaysAsItIs) {
  try {
    counter.NextValue("fehlt");
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Generator nicht gefunden.");
  }
  session.tenant.exec("insert into STRINGS (OBJECT, ID, STR1, STR2) values (41, 1, 'Geraet', 'elf')");
  try {
    counter.NextValue("Geraet");
    FAIL() << "no error";
  } catch (const core::EConvertError& e) {
    EXPECT_EQ(e.message(), "Zähler hat einen ungültigen Wert.");
  }
  EXPECT_EQ(stored(1), "elf");

  TincrementalField withoutStrings(nullptr);
  EXPECT_THROW(withoutStrings.NextValue("Geraet"), EReadError);
  EXPECT_THROW(withoutStrings.DeleteCounter("Geraet"), EReadError);
  EXPECT_FALSE(withoutStrings.GetCounterNames());
  EXPECT_EQ(withoutStrings.GetDigits("Geraet"), 0);
}

// Each user on a connection of its own in its own thread, drawing as fast as
// it can: no number is handed out twice and none is lost.
TEST_F(CounterTest, TwoUsersDrawingAtOnceNeverGetTheSameNumber) {
  counter.SetCounter("Geraet", 1, 4);
  constexpr int kDraws = 150;
  auto drawMany = [this](QList<int>& drawn) {
    db::Connection connection = session.tenant.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    db::Transaction work(connection, options);
    TIBData ownStrings;
    ownStrings.setTransaction(&work);
    TincrementalField ownCounter(&ownStrings);
    for (int i = 0; i < kDraws; ++i) drawn.append(ownCounter.NextValue("Geraet"));
  };
  QList<int> first, second;
  std::exception_ptr failure;
  std::thread other([&] {
    try {
      drawMany(second);
    } catch (...) {
      failure = std::current_exception();
    }
  });
  drawMany(first);
  other.join();
  if (failure) std::rethrow_exception(failure);

  QSet<int> all(first.begin(), first.end());
  all.unite(QSet<int>(second.begin(), second.end()));
  EXPECT_EQ(all.size(), 2 * kDraws);
  EXPECT_EQ(*std::min_element(all.begin(), all.end()), 1);
  EXPECT_EQ(*std::max_element(all.begin(), all.end()), 2 * kDraws);
  EXPECT_EQ(stored(1), QString::number(2 * kDraws + 1));
}

// A draw while another user's draw is not committed yet waits for it and
// then takes the next number.
TEST_F(CounterTest, ADrawWaitsForAnotherUsersDrawInProgress) {
  counter.SetCounter("Geraet", 10, 2);
  db::Connection connection = session.tenant.connect();
  db::Transaction open(connection);  // not committed until told
  TIBData otherStrings;
  otherStrings.setTransaction(&open);
  TincrementalField otherCounter(&otherStrings);
  ASSERT_EQ(otherCounter.NextValue("Geraet"), 10);

  int mine = -1;
  std::thread drawing([&] {
    db::Connection own = session.tenant.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    db::Transaction work(own, options);
    TIBData ownStrings;
    ownStrings.setTransaction(&work);
    mine = TincrementalField(&ownStrings).NextValue("Geraet");
  });
  open.commit();
  drawing.join();
  EXPECT_EQ(mine, 11);
  EXPECT_EQ(stored(1), "12");
}

}  // namespace
}  // namespace velmora::database
