// The registry on its own: keys, slots, start and stop, and the stage walks
// over services that record what happens to them.
#include "core/services/std_system_services.h"

#include "core/services/tests/service_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace velmora::core {
namespace {

using testing::consoleLogLines;

// A service that counts its starts and stops; it can be told to throw.
class RecordingService : public StdSysService {
 public:
  RecordingService(bool enabled, int stage) : enabled_(enabled), stage_(stage) {}

  bool GetIsEnabled() const override { return enabled_; }
  int GetStartStage() const override { return stage_; }
  void Start() override {
    ++starts;
    if (throwOnStart) throw std::runtime_error("Start gescheitert");
    StdSysService::Start();
  }
  void Stop() override {
    ++stops;
    StdSysService::Stop();
  }

  int starts = 0;
  int stops = 0;
  bool throwOnStart = false;

 private:
  bool enabled_;
  int stage_;
};

struct Registry {
  StdSystemServices services;
  std::vector<std::unique_ptr<RecordingService>> owned;

  RecordingService& add(const QString& key, bool enabled = true, int stage = 0) {
    owned.push_back(std::make_unique<RecordingService>(enabled, stage));
    services.RegisterService(key, owned.back().get());
    return *owned.back();
  }
};

TEST(ServiceRegistry, FindsKeysWithoutRegardToCaseAndTheFirstOfTwoEqualKeys) {
  Registry r;
  RecordingService& cache = r.add("ECACHE");
  RecordingService& first = r.add("ix");
  r.add("IX");
  EXPECT_EQ(r.services.GetService("ecache"), &cache);
  EXPECT_EQ(r.services.IndexOfService("Ix"), 1);
  EXPECT_EQ(r.services.GetServiceByIndex(2), &first) << "slot 2 holds the key \"IX\", whose first service is at 1";
  EXPECT_EQ(r.services.GetService("nix"), nullptr);
  EXPECT_EQ(r.services.IndexOfService(""), -1) << "an unused slot matches no key";
  EXPECT_EQ(r.services.GetServiceByIndex(-1), nullptr);
  EXPECT_EQ(r.services.GetServiceByIndex(3), nullptr);
}

TEST(ServiceRegistry, TheThirtySecondServiceHasNoKey) {
  Registry r;
  for (int i = 0; i < StdSystemServices::kSlotCount; ++i) r.add(QStringLiteral("S%1").arg(i));
  RecordingService& late = r.add("LATE");
  EXPECT_EQ(r.services.ServiceCount(), 32);
  EXPECT_EQ(r.services.GetService("LATE"), nullptr);
  EXPECT_EQ(r.services.GetService("S30"), r.owned[30].get());
  r.services.StartService("LATE");
  r.services.StartStandardServices(0);
  EXPECT_EQ(late.starts, 0);
  EXPECT_FALSE(r.services.IsRunning("LATE"));
  EXPECT_TRUE(r.services.IsRunning("S30"));
}

TEST(ServiceRegistry, StartsOnlyWhatDoesNotRunButStopsWhatever) {
  Registry r;
  RecordingService& s = r.add("DM");
  r.services.StopService("DM");
  EXPECT_EQ(s.stops, 1) << "a stop reaches a service that does not run";
  r.services.StartService("dm");
  r.services.StartService("DM");
  EXPECT_EQ(s.starts, 1);
  EXPECT_TRUE(r.services.IsRunning("DM"));
  r.services.StopServiceByIndex(0);
  EXPECT_FALSE(r.services.IsRunningByIndex(0));
  EXPECT_FALSE(r.services.IsRunning("missing"));
  r.services.StartService("missing");  // nothing there: nothing happens
}

TEST(StageWalk, StartsEnabledServicesOfTheStageAndLogsEveryOneEachWalk) {
  Registry r;
  RecordingService& a = r.add("A", true, 0);
  RecordingService& off = r.add("B", false, 0);
  RecordingService& later = r.add("C", true, 1);
  RecordingService& d = r.add("D", true, 0);
  testing::clearConsoleLog();
  r.services.StartStandardServices(0);
  r.services.StartStandardServices(0);
  EXPECT_EQ(a.starts, 1);
  EXPECT_EQ(d.starts, 1);
  EXPECT_EQ(off.starts, 0);
  EXPECT_EQ(later.starts, 0);
  EXPECT_EQ(consoleLogLines(), (QStringList{"DEBUG: Started service no 0", "DEBUG: Started service no 3",
                                            "DEBUG: Started service no 0", "DEBUG: Started service no 3"}));

  testing::clearConsoleLog();
  r.services.StopStandardServices(0);
  EXPECT_EQ(a.stops, 1);
  EXPECT_EQ(later.stops, 0);
  EXPECT_FALSE(r.services.IsRunning("A"));
  EXPECT_EQ(consoleLogLines(), (QStringList{"DEBUG: Terminated service no 0", "DEBUG: Terminated service no 3"}));
}

TEST(StageWalk, AStartThatThrowsIsLoggedAndEndsTheWalk) {
  Registry r;
  RecordingService& first = r.add("A");
  RecordingService& failing = r.add("B");
  RecordingService& after = r.add("C");
  failing.throwOnStart = true;
  testing::clearConsoleLog();
  r.services.StartStandardServices(0);
  EXPECT_TRUE(first.Run);
  EXPECT_EQ(failing.starts, 1);
  EXPECT_EQ(after.starts, 0) << "services after the failing one stay unstarted";
  const QStringList lines = consoleLogLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "DEBUG: Started service no 0");
  EXPECT_TRUE(lines[1].endsWith(
      "EXCEPTION:AUTOHANDLE:COMPONENT=StdSystemServices.StartStandardServices:ERROR=Start gescheitert"))
      << lines[1].toStdString();
}

}  // namespace
}  // namespace velmora::core
