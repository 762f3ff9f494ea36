#include "platform/db/event_listener.h"

#include "db_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace velmora::db {
namespace {

class EventListenerTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    poster = database.connect();
  }

  void post(const char* name, int times = 1) {
    Transaction t(poster);
    Statement block(t, QStringLiteral("execute block (n varchar(31) = ?, times integer = ?) as "
                                      "declare i integer = 0; begin while (i < times) do begin "
                                      "post_event n; i = i + 1; end end"));
    block.setParam(0, QString::fromUtf8(name));
    block.setParam(1, times);
    block.execute();
    t.commit();  // events are delivered on commit
  }

  Connection poster;  // another connection posts
};

TEST_F(EventListenerTest, DeliversPostsOfAnotherConnectionButNothingOnRegistering) {
  post("EV_NEWENG");  // posted before registering: not reported
  EventListener listener(connection);
  QSignalSpy fired(&listener, &EventListener::eventFired);
  listener.setEvents({QStringLiteral("EV_NEWENG"), QStringLiteral("EV_OTHER")});
  listener.registerEvents();
  EXPECT_TRUE(listener.isRegistered());
  QTest::qWait(300);
  EXPECT_EQ(fired.count(), 0) << "an alert on registering";

  post("EV_NEWENG", 3);
  ASSERT_TRUE(fired.wait(5000));
  EXPECT_EQ(fired.at(0).at(0).toString(), QStringLiteral("EV_NEWENG"));
  EXPECT_EQ(fired.at(0).at(1).toInt(), 3);

  // Queued again after each alert.
  post("EV_OTHER");
  ASSERT_TRUE(fired.wait(5000));
  EXPECT_EQ(fired.last().at(0).toString(), QStringLiteral("EV_OTHER"));
  EXPECT_EQ(fired.last().at(1).toInt(), 1);

  post("EV_UNKNOWN");
  QTest::qWait(300);
  EXPECT_EQ(fired.count(), 2);
}

TEST_F(EventListenerTest, StopsOnUnregisterAndOnDisconnect) {
  EventListener listener(connection);
  QSignalSpy fired(&listener, &EventListener::eventFired);
  listener.setEvents({QStringLiteral("EV_NEWENG")});
  listener.registerEvents();
  listener.unregisterEvents();
  EXPECT_FALSE(listener.isRegistered());
  post("EV_NEWENG");
  QTest::qWait(300);
  EXPECT_EQ(fired.count(), 0);

  listener.registerEvents();
  connection.disconnect();  // cancels the registration
  EXPECT_FALSE(listener.isRegistered());
  EXPECT_EQ(FaultInjector::openHandles().events, 0);
  post("EV_NEWENG");
  QTest::qWait(300);
  EXPECT_EQ(fired.count(), 0);

  // After a reconnect the owner registers again, as the session's hook does.
  connection.connect();
  listener.registerEvents();
  QTest::qWait(200);
  post("EV_NEWENG");
  ASSERT_TRUE(fired.wait(5000));
  EXPECT_EQ(fired.count(), 1);
}

}  // namespace
}  // namespace velmora::db
