// Removing a user with a handover: everything in one transaction, seen by
// another connection all at once or not at all; a row another connection
// holds leaves the tenant exactly as it was.

#include "database/users/user_handover.h"

#include "database/strings/testing/session_tenant.h"
#include "database/users/velm_user.h"
#include "platform/db/statement.h"
#include "platform/db/testing/query_rows.h"
#include "platform/db/transaction.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::database {
namespace {

class UserHandoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user.setSession(&connection, transaction.get());
    leaving = user.AddUser(QStringLiteral("Geht"), QStringLiteral("Gustav"), {}, {}, nullptr, QStringLiteral("g"), {});
    substitute =
        user.AddUser(QStringLiteral("Bleibt"), QStringLiteral("Berta"), {}, {}, nullptr, QStringLiteral("b"), {});
    firstAddress = insertReturning(QStringLiteral("insert into ADRESSE (FIRMA, TYP, SERVICENUMMER) values ('Eins', 0, "
                                                  "%1) returning ADRESS_ID")
                                       .arg(leaving));
    insertReturning(
        QStringLiteral("insert into ADRESSE (FIRMA, TYP, SERVICENUMMER) values ('Zwei', 0, %1) returning ADRESS_ID")
            .arg(leaving));
    appointment = insertReturning(QStringLiteral("insert into TERMIN (ADRESS_IDV, INHABER, CREATOR, VISITED) values "
                                                 "(%1, %2, %2, 0) returning TERMIN_UD")
                                      .arg(firstAddress)
                                      .arg(leaving));
    exec(QStringLiteral("insert into STRINGS (OBJECT, ID, STR2) values (3, %1, '#003#KMADD')").arg(leaving));
    exec(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1) values (4, %1, 'Technik')").arg(leaving));
    exec(QStringLiteral("insert into STRINGS (OBJECT, ID, STR2) values (3, %1, '#003#KMADD')").arg(substitute));
  }

  int insertReturning(const QString& sql) {
    db::Statement statement(*transaction, sql);
    statement.execute();
    return statement.output(0).toInt();
  }
  void exec(const QString& sql) { db::Statement(*transaction, sql).execute(); }

  // What a second connection sees of the two users' data, as one line.
  QString seenByAnother() const {
    const auto value = [this](const QString& sql) {
      return db::testing::committedValue(session.tenant.path(), sql).toString();
    };
    return QStringLiteral("addresses %1/%2 appointments %3/%4 rights %5 worker %6")
        .arg(value(QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = %1").arg(leaving)),
             value(QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = %1").arg(substitute)),
             value(QStringLiteral("select count(*) from TERMIN where INHABER = %1").arg(leaving)),
             value(QStringLiteral("select count(*) from TERMIN where INHABER = %1").arg(substitute)),
             value(QStringLiteral("select count(*) from STRINGS where OBJECT in (3, 4) and ID = %1").arg(leaving)),
             value(QStringLiteral("select count(*) from WORKER where MITARBEITER_ID = %1").arg(leaving)));
  }

  testing::SessionTenant session{QStringLiteral("handover")};
  db::Connection& connection = session.connection;
  std::unique_ptr<db::Transaction>& transaction = session.transaction;
  TvelmUser user;
  int leaving = -1, substitute = -1, firstAddress = -1, appointment = -1;
};

const QString kUntouched = QStringLiteral("addresses 2/0 appointments 1/0 rights 2 worker 1");

TEST_F(UserHandoverTest, HandsEverythingOverOrDeletesTheAppointmentsAndRemovesTheUser) {
  const struct {
    const char* name;
    AppointmentHandling appointments;
    const char* expected;
  } cases[] = {
      {"appointments handed over", AppointmentHandling::HandOver, "addresses 0/2 appointments 0/1 rights 0 worker 0"},
      {"appointments deleted", AppointmentHandling::Delete, "addresses 0/2 appointments 0/0 rights 0 worker 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != cases) SetUp();  // the next leaving user with the same data
    ASSERT_EQ(seenByAnother(), kUntouched);
    handOverAndDeleteUser(connection, {leaving, substitute, c.appointments});
    EXPECT_EQ(seenByAnother(), QString::fromLatin1(c.expected));
    EXPECT_EQ(db::testing::committedValue(session.tenant.path(),
                                          QStringLiteral("select count(*) from STRINGS where ID = %1").arg(substitute))
                  .toInt(),
              1)
        << "the substitute keeps its own rights";
  }
}

TEST_F(UserHandoverTest, ALockHeldByAnotherConnectionLeavesEverythingAsItWas) {
  const struct {
    const char* name;
    QString lockingUpdate;
  } cases[] = {
      {"an address", QStringLiteral("update ADRESSE set ORT = 'x' where ADRESS_ID = %1").arg(firstAddress)},
      {"an appointment", QStringLiteral("update TERMIN set BETREFF = 'x' where TERMIN_UD = %1").arg(appointment)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db::ConnectionParams params;
    params.database = session.tenant.path();
    db::Connection other(params);
    other.connect();
    db::Transaction otherWork(other);
    db::Statement(otherWork, c.lockingUpdate).execute();

    EXPECT_ANY_THROW(handOverAndDeleteUser(connection, {leaving, substitute, AppointmentHandling::HandOver}));
    otherWork.rollback();
    EXPECT_EQ(seenByAnother(), kUntouched) << "nothing changed and the user is still there";
  }
  handOverAndDeleteUser(connection, {leaving, substitute, AppointmentHandling::HandOver});
  EXPECT_EQ(seenByAnother(), QStringLiteral("addresses 0/2 appointments 0/1 rights 0 worker 0"))
      << "once the lock is gone the same handover succeeds";
}

TEST_F(UserHandoverTest, RefusesASubstituteThatIsTheUserOrHasNoAccount) {
  for (const int wrong : {leaving, 9999}) {
    SCOPED_TRACE(wrong);
    EXPECT_THROW(handOverAndDeleteUser(connection, {leaving, wrong, AppointmentHandling::Delete}), InvalidSubstitute);
    EXPECT_EQ(seenByAnother(), kUntouched);
  }
}

}  // namespace
}  // namespace velmora::database
