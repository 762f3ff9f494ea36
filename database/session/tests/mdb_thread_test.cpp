#include "database/session/mdb_thread.h"

#include "database/connections/prepared_tenant.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/dataset/dataset.h"
#include "platform/db/connection_pool.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <atomic>

namespace velmora::database {
namespace {

// Reads the users' first names on the cursor and a count on a second cursor.
class NameReader : public Std_vMDB_Thread {
 public:
  QStringList names;  // main thread
  int countFromSecondCursor = -1;
  std::atomic<bool> worked{false};

 protected:
  void ExecuteOnCursor() override {
    worked = true;
    Cursor().setSql(QStringLiteral("select NAME from WORKER order by NAME"));
    Cursor().Open();
    QStringList read;
    for (; !Cursor().Eof(); Cursor().Next()) read << Cursor().fieldByName(QStringLiteral("NAME")).asString();
    std::unique_ptr<dataset::Dataset> second = CreateCursor();
    second->setSql(QStringLiteral("select count(*) as N from WORKER"));
    second->Open();
    const int count = int(second->fieldByName(QStringLiteral("N")).asInteger());
    EXPECT_THROW(second->Edit(), std::exception);  // cursors only read
    runOnMainThread([this, read, count] {
      names = read;
      countFromSecondCursor = count;
    });
  }
};

TEST(WorkerThreadBase, WorksOnItsOwnConnectionToThePreparedTenant) {
  testing::TempTenant tenant;
  setPreparedTenant(tenant.params());
  NameReader reader;
  reader.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reader.countFromSecondCursor >= 0; }, 10000));
  EXPECT_EQ(reader.names, QStringList{testing::testAdministrator().Name});
  EXPECT_EQ(reader.countFromSecondCursor, 1);
  reader.wait();
  // Close the connection the worker gave back while the client library is
  // still loaded (the program's pool would otherwise close it at exit).
  db::ConnectionPool::instance().closeAll();
  clearPreparedTenant();
}

TEST(WorkerThreadBase, AFailedConnectReachesTheOwnerAndTheWorkDoesNotRun) {
  clearPreparedTenant();
  NameReader reader;
  QSignalSpy failed(&reader, &StdVelmDataThread::Failed);
  reader.start();
  ASSERT_TRUE(failed.wait(10000));
  EXPECT_TRUE(failed.at(0).at(0).toString().contains(QStringLiteral("No prepared connection info found!")));
  reader.wait();
  EXPECT_FALSE(reader.worked);
}

TEST(WorkerThreadBase, AThreadStoppedBeforeItRunsMakesNoConnection) {
  testing::TempTenant tenant;
  setPreparedTenant(tenant.params());
  NameReader reader;
  reader.Terminate();
  reader.start();
  reader.wait();
  EXPECT_FALSE(reader.worked);
  clearPreparedTenant();
}

}  // namespace
}  // namespace velmora::database
