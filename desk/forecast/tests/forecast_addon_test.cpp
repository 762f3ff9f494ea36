#include "desk/forecast/forecast_addon.h"

#include "desk/forecast/tests/fake_forecast_addon.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

namespace velmora::desk {
namespace {

// The tests run on a private session bus (dbus-run-session), where the fake
// add-on takes the add-on's name.
class ForecastLaunchers : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus"; }
  void TearDown() override {
    waitUntilIdle();
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QLatin1String(kForecastPath));
    bus.unregisterService(QLatin1String(kForecastService));
  }

  void publishAddOn() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.registerObject(QLatin1String(kForecastPath), &addOn,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(bus.registerService(QLatin1String(kForecastService)));
  }
  // The worker's calls are answered by this thread's event loop.
  static void waitUntilIdle() { QTRY_VERIFY_WITH_TIMEOUT(!forecastCallRunning().load(), 10000); }

  static ForecastRequest request(ForecastMode mode) {
    return {mode, QStringLiteral("Müller GmbH"), 42, QStringLiteral("127.0.0.1:/data/HAUPTSITZ.GDB")};
  }

  testing::FakeForecastAddOn addOn;
};

TEST_F(ForecastLaunchers, EachViewGetsItsCallsInOrder) {
  publishAddOn();
  const QString db = QStringLiteral("DatabasePath=127.0.0.1:/data/HAUPTSITZ.GDB");
  struct Case {
    ForecastMode mode;
    QStringList calls;
  };
  const Case cases[] = {
      {ForecastMode::List,
       {QStringLiteral("AddressName=Müller GmbH"), QStringLiteral("AddressID=42"), db, "Init", "OpenList", "Close"}},
      {ForecastMode::Pipeline, {db, "Init", "OpenPipeline", "Close"}},
      {ForecastMode::OpenOffers, {db, "Init", "OpenDetails(1)", "Close"}},
      {ForecastMode::ClosedSales, {db, "Init", "OpenDetails(2)", "Close"}},
  };
  for (const Case& c : cases) {
    addOn.calls.clear();
    ASSERT_TRUE(StartForecastCall(request(c.mode))) << static_cast<int>(c.mode);
    waitUntilIdle();
    EXPECT_EQ(addOn.calls, c.calls) << static_cast<int>(c.mode);
  }
}

TEST_F(ForecastLaunchers, TwoQuickClicksStartOneCall) {
  publishAddOn();
  EXPECT_TRUE(StartForecastCall(request(ForecastMode::Pipeline)));
  EXPECT_FALSE(StartForecastCall(request(ForecastMode::Pipeline)));
  waitUntilIdle();
  EXPECT_EQ(addOn.calls.count(QStringLiteral("OpenPipeline")), 1);
  // Once the call has ended, the next request runs.
  EXPECT_TRUE(StartForecastCall(request(ForecastMode::Pipeline)));
  waitUntilIdle();
  EXPECT_EQ(addOn.calls.count(QStringLiteral("OpenPipeline")), 2);
}

TEST_F(ForecastLaunchers, WithoutTheAddOnTheUserIsToldAndCanTryAgain) {
  {
    velmora::ui::testing::ScriptedMessages messages;
    messages.expect(ui::ModalResult::mrOk, QStringLiteral("Forecast AddOn nicht installiert"));
    EXPECT_FALSE(StartForecastCall(request(ForecastMode::List)));
  }
  EXPECT_FALSE(forecastCallRunning().load());
  publishAddOn();
  EXPECT_TRUE(StartForecastCall(request(ForecastMode::List)));
  waitUntilIdle();
  EXPECT_TRUE(addOn.calls.contains(QStringLiteral("OpenList")));
}

// An add-on that is on the bus but fails a call: the call ends quietly and
// frees the flag.
TEST_F(ForecastLaunchers, AFailingAddOnEndsTheCallQuietly) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  ASSERT_TRUE(bus.registerService(QLatin1String(kForecastService)));  // the name without the object
  EXPECT_TRUE(StartForecastCall(request(ForecastMode::ClosedSales)));
  waitUntilIdle();
  EXPECT_TRUE(addOn.calls.isEmpty());
}

}  // namespace
}  // namespace velmora::desk
