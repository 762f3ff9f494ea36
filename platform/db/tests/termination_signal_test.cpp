// A termination signal reaches the program instead of shutting the engine
// down under it: the connection keeps working and the program is told.
#include "db_fixture.h"
#include "platform/db/termination_signals.h"

#include <csignal>

#include <poll.h>
#include <unistd.h>

namespace velmora::db {
namespace {

class TerminationSignalTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_EQ(::pipe(fds), 0);
  }
  void TearDown() override {
    routeTerminationSignals(-1);
    ::close(fds[0]);
    ::close(fds[1]);
  }
  // True when the byte arrived within seconds, also on a loaded machine (the engine hands the
  // signal to a thread of its own).
  bool told() const {
    pollfd ready{fds[0], POLLIN, 0};
    if (::poll(&ready, 1, 15000) != 1) return false;
    char byte = 0;
    return ::read(fds[0], &byte, 1) == 1;
  }
  int fds[2] = {-1, -1};
};

TEST_F(TerminationSignalTest, TheProgramIsToldAndItsConnectionStaysOpen) {
  routeTerminationSignals(fds[1]);
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    ASSERT_EQ(::raise(signal), 0);
    EXPECT_TRUE(told());
    Transaction transaction(connection);
    EXPECT_EQ(scalar(transaction, QStringLiteral("select 1 from RDB$DATABASE")).toInt(), 1);
  }
}

}  // namespace
}  // namespace velmora::db
