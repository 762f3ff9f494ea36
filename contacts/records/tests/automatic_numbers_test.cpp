#include "contacts/records/automatic_number_mng.h"
#include "database/tenantcreate/tests/tenant_fixture.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"

#include <QLocale>

namespace velmora::contacts {
namespace {

class AutomaticNumbers : public database::TenantTest {
 protected:
  TAutomaticNumberMng numbers{[this] { return work.get(); }, [] { return nullptr; }};

  QString rows() const {
    return tenant
        .scalar(QStringLiteral("select list(ID || '=' || STR1 || ':' || STR2, ' ') from "
                               "(select ID, STR1, STR2 from STRINGS where OBJECT = 40 order by ID)"))
        .toString();
  }
};

TEST_F(AutomaticNumbers, SavedRangesReadBackAndARangeSwitchedOffLosesItsRow) {
  EXPECT_EQ(numbers.GetCustomerNo(), -1) << "no rows: off";
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ASSERT_TRUE(numbers.SaveNumbers({true, 1000, true, 2500000.5}));
  QLocale::setDefault(before);
  EXPECT_EQ(rows(), QStringLiteral("0=AUTOMATIC_CUSTOMER_NO:1000 1=AUTOMATIC_ORDER_NO:2500000.5"))
      << "numbers are written without the user's decimal comma";
  EXPECT_EQ(numbers.GetCustomerNo(), 1000);
  EXPECT_EQ(numbers.GetOrderNo(), 2500000.5);

  ASSERT_TRUE(numbers.SaveNumbers({false, 1000, true, 7}));
  EXPECT_EQ(rows(), QStringLiteral("1=AUTOMATIC_ORDER_NO:7"));
  EXPECT_EQ(numbers.GetCustomerNo(), -1);
  const TAutomaticNumbers shown = numbers.current();
  EXPECT_FALSE(shown.usecustomerno);
  EXPECT_EQ(shown.customerno, 0);
  EXPECT_TRUE(shown.useoderno);
  EXPECT_EQ(shown.orderno, 7);
}

TEST_F(AutomaticNumbers, AFailingSaveLeavesBothRowsAsTheyWere) {
  ASSERT_TRUE(numbers.SaveNumbers({true, 100, true, 200}));
  const QString stored = rows();
  // Fail each client call of the save in turn: either the old rows stay or
  // the new ones are written, never a mixture.
  for (int call = 1; call < 60; ++call) {
    db::FaultInjector::failCall(call, {db::isc::networkError});
    const bool saved = numbers.SaveNumbers({true, 300, false, 0});
    const bool failed = db::FaultInjector::pending() == false && !saved;
    db::FaultInjector::disarm();
    if (saved) {
      EXPECT_EQ(rows(), QStringLiteral("0=AUTOMATIC_CUSTOMER_NO:300")) << call;
      break;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(rows(), stored) << "after a failure at call " << call;
    // The lost connection is the session's to mend; the test reconnects.
    connection = tenant.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    work = std::make_unique<db::Transaction>(connection, options);
  }
}

}  // namespace
}  // namespace velmora::contacts
