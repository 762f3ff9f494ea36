// The data-field views: made at start for every data field that lacks one,
// not again, and not raced by two workstations starting at once; the
// structure's data-field conditions run over them.

#include "contacts/selection/find_datafield.h"
#include "contacts/selection/reg_datafield.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/querybuilder/query_builder.h"
#include "selection_fixture.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace velmora::contacts {
namespace {

class DataFieldViewsTest : public ::testing::Test {
 protected:
  // Counts the views that exist in the database, independently of the service's own counter.
  // RDB$VIEW_RELATIONS has a row per relation a view uses, so distinct keeps a view from counting
  // more than once.
  int views() {
    return fixture.session.tenant
        .scalar(QStringLiteral("select count(distinct RDB$VIEW_NAME) from RDB$VIEW_RELATIONS "
                               "where RDB$RELATION_NAME = 'VADREIG' and RDB$VIEW_NAME starting with 'E'"))
        .toInt();
  }

  testing::SelectionFixture fixture{QStringLiteral("views")};
};

// CreatedViews adds up over restarts of the same service object: 2 after the first start, still 2
// after a restart with nothing missing, and 3 once field 15 has joined.
TEST_F(DataFieldViewsTest, StartMakesTheMissingViewsOnlyIncludingTheKindWithoutTable) {
  fixture.addDataField(12, QStringLiteral("Messe"), 1, QStringLiteral("Marketing"));
  fixture.addDataField(14, QStringLiteral("Bild"), 7);
  TregDatafield service(fixture.context);
  service.Start();
  EXPECT_TRUE(service.Run);
  EXPECT_EQ(service.CreatedViews(), 2);
  EXPECT_TRUE(service.ViewExists(12));
  EXPECT_TRUE(service.ViewExists(14)) << "EART 7 has a view";

  service.Stop();
  service.Start();
  EXPECT_EQ(service.CreatedViews(), 2) << "existing views are not made again";

  fixture.addDataField(15, QStringLiteral("Neu"), 3);
  service.Stop();
  service.Start();
  EXPECT_EQ(service.CreatedViews(), 3) << "a new data field gets its view at the next start";
  EXPECT_EQ(views(), 3);
}

// Replays the race in a fixed order on one thread: both services find no view, the first creates
// it, and the second then tries with an outdated answer.
TEST_F(DataFieldViewsTest, TwoWorkstationsMakingOneViewBothSucceed) {
  fixture.addDataField(12, QStringLiteral("Messe"), 1);
  // The lambda below holds a reference to this connection, so it is declared before the service
  // that uses it and is destroyed after it.
  db::Connection second = fixture.session.tenant.connect();
  SelectionContext otherContext = fixture.context;
  otherContext.connection = [&second] { return &second; };
  TregDatafield first(fixture.context);
  TregDatafield other(otherContext);

  // Both check before either creates.
  ASSERT_FALSE(first.ViewExists(12));
  ASSERT_FALSE(other.ViewExists(12));
  EXPECT_TRUE(first.CreateView(12));
  // Starts as true so that the check for false can only pass if CreateView really returned false.
  bool made = true;
  EXPECT_NO_THROW(made = other.CreateView(12)) << "the concurrent creation counts as made";
  EXPECT_FALSE(made);
  EXPECT_TRUE(other.ViewExists(12));
  EXPECT_EQ(views(), 1);
}

// Here the other creation is executed but not yet committed when the service begins its own. The
// service must neither throw nor report the view as its own, and one view must be left.
TEST_F(DataFieldViewsTest, ACreationWhileAnotherWorkstationsIsUnderWayWaitsForItsOutcome) {
  fixture.addDataField(12, QStringLiteral("Messe"), 1);
  // Fulfilled after the other thread has executed its statement, so the service cannot get in
  // first and make the view itself.
  std::promise<void> begun;
  QString otherError;
  std::thread other([&] {
    try {
      db::Connection connection = fixture.session.tenant.connect();
      db::Transaction transaction(connection);
      QString sql = TregDatafield::ViewSQL(12).join(u'\n');
      // ViewSQL ends with a script terminator, which is cut off because the statement is executed
      // directly and not as part of a script.
      sql.chop(1);  // the terminator
      db::Statement(transaction, sql).execute();
      begun.set_value();
      // Keeps the transaction open long enough for CreateView to run into it. Should the commit
      // come first after all, the expected result is the same, so the timing cannot make the test
      // fail.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      transaction.commit();
    } catch (const std::exception& e) {
      otherError = QString::fromUtf8(e.what());
      begun.set_value();
    }
  });
  begun.get_future().wait();
  TregDatafield service(fixture.context);
  bool made = true;
  EXPECT_NO_THROW(made = service.CreateView(12));
  // Joined before the ASSERT, which leaves the function on failure: destroying a thread that is
  // still joinable ends the program. The join also makes otherError readable without a lock.
  other.join();
  ASSERT_TRUE(otherError.isEmpty()) << otherError.toStdString();
  EXPECT_FALSE(made) << "the other workstation's view counts";
  EXPECT_EQ(views(), 1);
}

// Tables and views share one set of names, so the table E77 blocks the view E77. Unlike in the
// race, no view exists after the failure, so the error has to reach the caller.
TEST_F(DataFieldViewsTest, AnotherFailureOfTheCreationIsAnError) {
  // No VADREIG column of that name: the statement fails for a reason other
  // than a view made in the meantime.
  fixture.session.tenant.exec(QStringLiteral("create table E77 (X integer)"));
  TregDatafield service(fixture.context);
  EXPECT_THROW(service.CreateView(77), db::DatabaseError);
  EXPECT_FALSE(service.ViewExists(77));
}

// Address 1 has the value sought, address 2 another value and address 3 none, so "Equal" must give
// 1 alone and "IsNull" 3 alone.
TEST_F(DataFieldViewsTest, ADataFieldConditionFindsTheAddressesOfItsValue) {
  fixture.addDataField(12, QStringLiteral("Messe"), 1, QStringLiteral("Marketing"));
  fixture.addAddress(1, QStringLiteral("Meier GmbH"), QStringLiteral("50667"), QStringLiteral("Köln"));
  fixture.addAddress(2, QStringLiteral("Müller KG"), QStringLiteral("53111"), QStringLiteral("Bonn"));
  fixture.addAddress(3, QStringLiteral("O'Neill"), QStringLiteral("10115"), QStringLiteral("Berlin"));
  fixture.addDataFieldValue(12, 1, QStringLiteral("CeBIT"));
  fixture.addDataFieldValue(12, 2, QStringLiteral("Hannover Messe"));
  // The generated SQL reads from the view E12, so the views must exist before the first query
  // runs.
  TregDatafield(fixture.context).Start();

  QString error;
  const auto structure = loadSelectionStructure(fixture.context, &error);
  ASSERT_TRUE(structure) << error.toStdString();
  querybuilder::QueryBuilder builder(*structure);
  builder.addResultField(QStringLiteral("{ADRESS_ID}"));
  builder.addCondition(builder.mainBracket(), QStringLiteral("(Marketing) Messe"), QStringLiteral("Equal"),
                       QStringLiteral("CeBIT"));
  EXPECT_EQ(fixture.column(builder.generate(querybuilder::ValueMode::Literals).sql()), QStringList{"1"});

  // Only the conditions go; the result field ADRESS_ID stays and serves the second query too.
  builder.clearConditions();
  builder.addCondition(builder.mainBracket(), QStringLiteral("(Marketing) Messe"), QStringLiteral("IsNull"));
  EXPECT_EQ(fixture.column(builder.generate(querybuilder::ValueMode::Literals).sql()), QStringList{"3"})
      << "an address without a value is found through the outer link";
}

}  // namespace
}  // namespace velmora::contacts
