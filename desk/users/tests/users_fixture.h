#pragma once

// A logged-in administrator ("Anna Admin") on a fresh tenant with the
// central data module, and the steps the users tests share: users with
// addresses and appointments, the users table read again, and what another
// connection sees of a user.
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/users/velm_user.h"
#include "platform/dataset/dataset.h"

#include <QLineEdit>

namespace velmora::desk::testing {

class UsersFixture : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    data().ActivateDatasets(true);
  }

  database::TvelmUser& accounts() { return session().UserManager(); }

  // A user with a password "pw"; the users table shows it afterwards.
  int addUser(const QString& first, const QString& last, const QString& lev = QString()) {
    const int id = accounts().AddUser(last, first, {}, {}, nullptr, QStringLiteral("pw"), lev);
    reloadUsers();
    return id;
  }
  void reloadUsers() {
    session().Mitarbeiter->Close();
    session().Mitarbeiter->Open();
  }
  void selectUser(int id) { ASSERT_TRUE(session().Mitarbeiter->Locate(QStringLiteral("MITARBEITER_ID"), id)) << id; }
  void giveAddresses(int userId, int count) {
    for (int i = 0; i < count; ++i)
      execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, TYP, SERVICENUMMER) values ('Firma %1', 0, %2)")
                          .arg(i)
                          .arg(userId));
  }
  void giveAppointment(int userId) {
    execAsOtherUser(QStringLiteral("insert into TERMIN (ADRESS_IDV, INHABER, CREATOR, VISITED) values "
                                   "((select min(ADRESS_ID) from ADRESSE), %1, %1, 0)")
                        .arg(userId));
  }
  int countOf(const QString& sql, int id) const { return intOf(sql.arg(id)); }
  bool exists(int userId) const {
    return countOf(QStringLiteral("select count(*) from WORKER where MITARBEITER_ID = %1"), userId) == 1;
  }
  QString levOf(int userId) const {
    return rowsOf(QStringLiteral("select coalesce(LEV, '') from WORKER where MITARBEITER_ID = %1").arg(userId))
        .value(0);
  }
  bool logsIn(const QString& name, const QString& password) {
    const auto found = accounts().CheckLogin(name, password);
    return found && found->Logged;
  }
  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
  }
};

}  // namespace velmora::desk::testing
