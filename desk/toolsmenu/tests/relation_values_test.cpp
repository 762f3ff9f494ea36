// The relation figures read on a worker over a real tenant: the figures
// of an address, a stopped worker giving its connection back to the pool
// and reporting nothing, and quick moves over the addresses leaving only
// the last address's figures.

#include "desk/toolsmenu/relation_values.h"

#include "database/datamodule/tests/data_module_fixture.h"
#include "desk/datafields/group_frames.h"
#include "desk/toolsmenu/relation_value_thread.h"
#include "platform/db/connection_pool.h"
#include "platform/db/fault_injector.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QSemaphore>

namespace velmora::desk {
namespace {

using database::testing::DataModuleFixture;

// Holds the worker on its connection until the test lets it go on.
class HeldRelationThread : public CustomRelationValueThread {
 public:
  using CustomRelationValueThread::CustomRelationValueThread;
  QSemaphore connected, proceed;

 protected:
  void Execute(database::StdVelmDataBase& data) override {
    connected.release();
    proceed.acquire();
    CustomRelationValueThread::Execute(data);
  }
};

class RelationValues : public DataModuleFixture {
 protected:
  // An address with the contacts and the orders (day of March 2024,
  // amount); an order without a contact does not count.
  int addressWith(const char* firma, int contacts, const QList<QPair<int, double>>& orders) {
    const int id = newAddress(QString::fromUtf8(firma));
    for (int i = 0; i < contacts; ++i)
      execAsOtherUser(QStringLiteral("insert into KONTAKT (ADRESS_ID) values (%1)").arg(id));
    for (const auto& [day, amount] : orders)
      execAsOtherUser(QStringLiteral("insert into ORDERS (ADRESS_ID, KONTAKT_ID, DATUM, BETRAG) values "
                                     "(%1, 1, '2024-03-%2', %3)")
                          .arg(id)
                          .arg(day, 2, 10, QLatin1Char('0'))
                          .arg(amount));
    execAsOtherUser(QStringLiteral("insert into ORDERS (ADRESS_ID, KONTAKT_ID, DATUM, BETRAG) values "
                                   "(%1, 0, '2024-01-01', 1000)")
                        .arg(id));
    return id;
  }

  static void deliverQueuedCalls() { QCoreApplication::processEvents(); }

  db::ConnectionPool pool{4};
};

TEST_F(RelationValues, AWorkerReadsTheContactsAndTheOrdersOfItsAddress) {
  const int id = addressWith("Muster", 3, {{1, 10.0}, {11, 20.5}, {31, 30.0}});
  CustomRelationValueThread thread(id, nullptr, pool);
  std::optional<RelationFigures> read;
  QObject::connect(&thread, &CustomRelationValueThread::FiguresRead, [&](const RelationFigures& f) { read = f; });
  thread.start();
  thread.wait();
  deliverQueuedCalls();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->adressId, id);
  EXPECT_EQ(read->contacts, 3);
  EXPECT_EQ(read->orders, 3);
  EXPECT_DOUBLE_EQ(read->sum, 60.5);
  EXPECT_EQ(read->lastOrder, QDate(2024, 3, 31));
  EXPECT_DOUBLE_EQ(read->averageDays, 15.0);
}

TEST_F(RelationValues, AStoppedWorkerGivesItsConnectionBackAndReportsNothing) {
  const int id = addressWith("Muster", 2, {{1, 10.0}});
  const int before = db::FaultInjector::openHandles().attachments;
  int reports = 0;
  {
    HeldRelationThread thread(id, nullptr, pool);
    QObject::connect(&thread, &CustomRelationValueThread::FiguresRead, [&] { ++reports; });
    thread.start();
    thread.connected.acquire();
    EXPECT_EQ(db::FaultInjector::openHandles().attachments, before + 1) << "the worker holds its connection";
    thread.Terminate();
    thread.proceed.release();
    thread.wait();
    deliverQueuedCalls();
  }
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(pool.idleCount(), 1) << "the connection is back in the pool";
  pool.closeAll();
  EXPECT_EQ(db::FaultInjector::openHandles().attachments, before) << "and nowhere else";
}

// The card moves on while the first worker still reads; that worker goes
// on to its end after the second one has shown its figures, and what it
// read never reaches the screen.
TEST_F(RelationValues, QuickMovesLeaveOnlyTheLastAddressesFigures) {
  const int first = addressWith("Erste", 7, {{1, 10.0}, {2, 10.0}});
  const int second = addressWith("Zweite", 2, {{5, 99.0}});
  QObject owner;
  TRelationValues values(&owner, pool);
  QProgressBar gauge;
  Tdf_frameinfo frame;
  int current = first, started = 0, ended = 0;
  values.currentAdressId = [&] { return current; };
  values.showXtraInfo = [] { return true; };
  values.currency = [] { return QStringLiteral("EUR"); };
  values.workerStarted = [&] { ++started; };
  values.workerEnded = [&] { ++ended; };
  values.gauge = &gauge;
  values.infoFrame = [&] { return &frame; };
  HeldRelationThread* held = nullptr;
  values.newThread = [&](int adressId) -> CustomRelationValueThread* {
    if (adressId != first) return new CustomRelationValueThread(adressId, &values, pool);
    held = new HeldRelationThread(adressId, &values, pool);
    return held;
  };

  values.RelationTimerTick();
  ASSERT_NE(held, nullptr);
  held->connected.acquire();
  current = second;
  values.RelationTimerTick();
  values.currentThread()->wait();
  deliverQueuedCalls();
  EXPECT_EQ(gauge.value(), 2);

  held->proceed.release();
  held->wait();
  deliverQueuedCalls();
  EXPECT_EQ(gauge.value(), 2);
  EXPECT_EQ(frame.info_countorder->text(), QStringLiteral("1"));
  EXPECT_EQ(frame.info_umsatz->text(), QStringLiteral("99,00 EUR"));
  EXPECT_EQ(frame.info_nextorder->text(), QStringLiteral("N/A"));
  EXPECT_EQ(started, 2);
  EXPECT_EQ(ended, 2);
}

TEST_F(RelationValues, WithoutShowXtraInfoTheFieldsAreEmptiedAndNoWorkerStarts) {
  QObject owner;
  TRelationValues values(&owner, pool);
  Tdf_frameinfo frame;
  frame.info_umsatz->setText(QStringLiteral("12,00 EUR"));
  frame.info_countorder->setText(QStringLiteral("3"));
  values.currentAdressId = [&] { return newAddress(QStringLiteral("Muster")); };
  values.showXtraInfo = [] { return false; };
  values.infoFrame = [&] { return &frame; };
  values.RelationTimerTick();
  EXPECT_EQ(values.currentThread(), nullptr);
  EXPECT_EQ(frame.info_umsatz->text(), QString());
  EXPECT_EQ(frame.info_countorder->text(), QString());
}

}  // namespace
}  // namespace velmora::desk
