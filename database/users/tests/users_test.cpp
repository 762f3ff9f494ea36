#include "database/rights/system_rights.h"
#include "database/rights/user_rights.h"
#include "database/strings/lookup_lists.h"
#include "database/strings/strings_data.h"
#include "database/strings/testing/session_tenant.h"
#include "database/users/greeting.h"
#include "database/users/login_refusal.h"
#include "database/users/user_lookup.h"
#include "database/users/velm_user.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/registry/registry.h"
#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>

#include <memory>
#include <stdexcept>

namespace velmora::database {
namespace {

using Condition = UserNameCondition;

// ---------------------------------------------------------------- lookup shapes

struct ShapeCase {
  const char* typed;
  Condition expected;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class UserNameShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(UserNameShape, ChoosesTheConditionFromTheTypedName) {
  EXPECT_EQ(userNameCondition(QString::fromUtf8(GetParam().typed)), GetParam().expected) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UserNameShape,
    ::testing::Values(ShapeCase{"Anna Admin", {QStringLiteral("Admin"), QStringLiteral("Anna")}},
                      ShapeCase{"Admin, Anna", {QStringLiteral("Admin"), QStringLiteral("Anna")}},
                      ShapeCase{"   Anna    Admin   ", {QStringLiteral("Admin"), QStringLiteral("Anna")}},
                      ShapeCase{"Anna van Admin", {QStringLiteral("van Admin"), QStringLiteral("Anna")}},
                      ShapeCase{"Solo", {QStringLiteral("Solo"), std::nullopt}},
                      ShapeCase{"Berger,", {QStringLiteral("Berger"), std::nullopt}},
                      ShapeCase{" , Emil", {std::nullopt, QStringLiteral("Emil")}},
                      ShapeCase{"Müller,Jörg", {QStringLiteral("Müller"), QStringLiteral("Jörg")}}),
    [](const auto& test) { return velmora::testing::caseNameFromText(test.index, test.param.typed); });

// ---------------------------------------------------------------- a tenant with users

class Users : public ::testing::Test {
 protected:
  void SetUp() override { user.setSession(&connection, transaction.get()); }

  QString storedCode(int id) {
    db::Statement statement(*transaction, "SELECT CODE FROM WORKER WHERE MITARBEITER_ID = :ID");
    statement.setParam("ID", id);
    db::Cursor cursor = statement.openCursor();
    return cursor.fetch() ? cursor.value(0).toString() : QStringLiteral("<no row>");
  }

  void execute(const QString& sql, int id) {
    db::Statement statement(*transaction, sql);
    statement.setParam("ID", id);
    statement.execute();
  }

  // The message the login shows for this name and password; empty: logged in.
  QString refusal(const QString& name, const QString& password) {
    const auto found = user.CheckLogin(name, password);
    return loginRefusal(found.get());
  }

  testing::SessionTenant session{QStringLiteral("users")};
  db::Connection& connection = session.connection;
  std::unique_ptr<db::Transaction>& transaction = session.transaction;
  TvelmUser user;
};

const QString kUnknown = QStringLiteral("Der Benutzer ist unbekannt. Bitte auf Groß- und Kleinschreibung achten!");
const QString kLocked = QStringLiteral("Das Benutzerprofil ist gesperrt. Zugriff verweigert.");
const QString kWrongPassword = QStringLiteral("Das eingegebene Kennwort ist ungültig.");

TEST_F(Users, LoginOutcomes) {
  user.AddUser("Berger", "Bernd", "0711", "bb@example.org", nullptr, "geheim", "RW");
  user.AddUser("Clone", "Carl", {}, {}, nullptr, "eins", "");
  user.AddUser("Clone", "Carl", {}, {}, nullptr, "zwei", "");
  user.AddUser("Solo", {}, {}, {}, nullptr, "s", "");
  user.AddUser({}, "Emil", {}, {}, nullptr, "e", "");
  execute("UPDATE WORKER SET USERGROUP = 1 WHERE MITARBEITER_ID = :ID",
          user.AddUser("User", "Locked", {}, {}, nullptr, "l", ""));
  user.AddUser("Code", "Ohne", {}, {}, nullptr, {}, "");
  user.SetNoPassword(user.AddUser("Zugang", "Frei", {}, {}, nullptr, {}, ""));

  const struct {
    const char* name;
    const char* password;
    QString expected;
  } cases[] = {
      {"Anna Admin", "Test-Kennwort 1", {}},
      {"Bernd Berger", "geheim", {}},
      {"  Berger ,  Bernd  ", "geheim", {}},
      {"Bernd    Berger ", "geheim", {}},
      {"bernd berger", "geheim", kUnknown},
      {"Bernd Berger", "Geheim", kWrongPassword},
      {"Bernd Berger", "", kWrongPassword},
      {"Carl Clone", "eins", kWrongPassword},  // two users of that name
      {"Carl Clone", "zwei", kWrongPassword},
      {"Solo", "s", {}},
      {"Emil", "e", kUnknown},  // one word is a last name
      {",Emil", "e", {}},
      {"Solo,", "s", {}},
      {"Locked User", "l", kLocked},
      {"Locked User", "falsch", kLocked},
      {"Ohne Code", "", kWrongPassword},  // no password set: nobody gets in
      {"Ohne Code", "x", kWrongPassword},
      {"Frei Zugang", "", {}},  // the administrator chose "no password"
      {"Frei Zugang", "x", kWrongPassword},
      {"Niemand", "x", kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.name, c.password), c.expected) << c.name << " / " << c.password;
}

TEST_F(Users, WithoutSessionNoLoginIsPossible) {
  TvelmUser alone;
  try {
    alone.CheckLogin("Anna Admin", "Test-Kennwort 1");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "Kein Login möglich. Systemmodul ist nicht initiert.");
  }
}

TEST_F(Users, ThePasswordIsStoredAsHashAndNeverHandedOut) {
  const int id = user.AddUser("Berger", "Bernd", {}, {}, nullptr, "geheim", "R");
  const QString code = storedCode(id);
  EXPECT_TRUE(code.startsWith("$argon2")) << code.toStdString();
  EXPECT_FALSE(code.contains("geheim"));

  const auto found = FindUser(*transaction, "Bernd Berger");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Pwd, QString());
  EXPECT_EQ(found->UserId, id);
  EXPECT_EQ(found->Username, "Berger");
  EXPECT_EQ(found->FirstName, "Bernd");
  EXPECT_EQ(found->Level, "R");
  const auto checked = user.CheckLogin("Bernd Berger", "geheim");
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->Logged);
  EXPECT_EQ(checked->Pwd, QString());

  for (const auto& item : GetWorkerList(*transaction)) {
    for (const QString& text : {item.text, item.info.Text, item.info.Text2, item.info.Text3, item.info.Text4})
      EXPECT_FALSE(text.startsWith("$argon2")) << text.toStdString();
    if (item.info.Id == id) {
      EXPECT_EQ(item.text, "Bernd Berger");
    }
  }
}

TEST_F(Users, SameNameLookupIsMarkedNotExact) {
  user.AddUser("Clone", "Carl", {}, {}, nullptr, "eins", "");
  const int second = user.AddUser("Clone", "Carl", {}, {}, nullptr, "zwei", "");
  const auto found = FindUser(*transaction, "Carl Clone");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Pwd, "{notexact}");
  EXPECT_LT(found->UserId, second);  // the first row
}

TEST_F(Users, PasswordChangeRenameAndDelete) {
  const int id = user.AddUser("Berger", "Bernd", {}, {}, nullptr, "alt", "R");

  user.SetPassword(id, "neu");
  EXPECT_EQ(refusal("Bernd Berger", "alt"), kWrongPassword);
  EXPECT_EQ(refusal("Bernd Berger", "neu"), QString());
  EXPECT_THROW(user.SetPassword(id, ""), std::invalid_argument);
  EXPECT_EQ(refusal("Bernd Berger", "neu"), QString()) << "a refused change keeps the password";

  user.RenameUser(id, "Berta", "Berger-Neu");
  EXPECT_EQ(refusal("Bernd Berger", "neu"), kUnknown);
  EXPECT_EQ(refusal("Berta Berger-Neu", "neu"), QString());
  user.AddUser("Berger-Neu", "Berta", {}, {}, nullptr, "x", "");
  EXPECT_EQ(refusal("Berta Berger-Neu", "neu"), kWrongPassword) << "renamed into a name that is taken";

  TIBData strings;
  strings.setTransaction(transaction.get());
  strings.InsertString("Kontakt erstellen", "#003#KMADD", 3, id);
  strings.InsertString("Gruppe", "Gruppe", 4, id);
  strings.InsertString("Kontakt erstellen", "#003#KMADD", 3, id + 1000);
  user.DeleteUser(id);
  EXPECT_EQ(storedCode(id), "<no row>");
  strings.SelectStrings(3, -1);
  EXPECT_EQ(strings.selection().rowCount(), 1) << "only the other owner's right is left";
  strings.SelectStrings(4, id);
  EXPECT_TRUE(strings.selection().isEmpty());
}

TEST_F(Users, CurrentUserAndAdministrators) {
  EXPECT_EQ(user.User(), -1);
  EXPECT_EQ(user.UserName(), "NIL");
  EXPECT_EQ(user.CountAdmins(), 1);
  user.AddUser("Zwei", "Admin", {}, {}, nullptr, "x", "RWDA");
  user.AddUser("Kein", "Admin", {}, {}, nullptr, "x", "RWD");
  user.AddUser("Klein", "a", {}, {}, nullptr, "x", "a");
  EXPECT_EQ(user.CountAdmins(), 2) << "only the capital letter counts";

  auto login = user.CheckLogin("Admin Zwei", "x");
  ASSERT_TRUE(login && login->Logged);
  user.SetCurrentUser(*login);
  EXPECT_EQ(user.User(), login->UserId);
  EXPECT_EQ(user.UserName(), "Admin Zwei");
  EXPECT_TRUE(user.HasCurrentRight(u'A'));
  EXPECT_FALSE(user.HasCurrentRight(u'X'));

  registry::Registry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\korrand\\velm1"));
  EXPECT_EQ(reg.ReadString("CurrentUser"), "Zwei");
  EXPECT_EQ(reg.ReadInteger("CurrentUserId"), login->UserId);
}

TEST_F(Users, ApplyCurrentUserSwitchesTheRightsOfOpenForms) {
  TIBData strings;
  strings.setTransaction(transaction.get());
  TvmUserRights rights;
  rights.StringData = &strings;
  user.setUserRightsComponent(&rights);

  const int clerk = user.AddUser("Berger", "Bernd", {}, {}, nullptr, "b", "RW");
  user.AddUser("Chef", "Clara", {}, {}, nullptr, "c", "RWDA");
  strings.InsertString("Kontakt erstellen", "#003#KMADD", 3, clerk);
  strings.InsertString("Vertrieb", "Vertrieb", 4, clerk);

  // An open guarded form: one button per right.
  QPushButton add, remove;
  TvmSystemRights form;
  form.SetUserRights(&rights);
  auto* addRight = form.Add();
  addRight->RightID = "#003#KMADD";
  addRight->AddComponent(&add);
  auto* removeRight = form.Add();
  removeRight->RightID = "#003#KMDEL";
  removeRight->AddComponent(&remove);
  form.Apply();
  ASSERT_FALSE(add.isEnabled()) << "nobody is logged in yet";

  QSignalSpy applied(&user, &TvelmUser::CurrentUserApplied);
  const struct {
    const char* login;
    const char* password;
    bool admin, addEnabled, removeEnabled, seesGroup;
  } steps[] = {
      {"Bernd Berger", "b", false, true, false, true},
      {"Clara Chef", "c", true, true, true, true},
      {"Bernd Berger", "b", false, true, false, true},
  };
  for (const auto& step : steps) {
    const auto login = user.CheckLogin(step.login, step.password);
    ASSERT_TRUE(login && login->Logged) << step.login;
    user.SetCurrentUser(*login);
    user.ApplyCurrentUser();
    EXPECT_EQ(rights.UserId, login->UserId) << step.login;
    EXPECT_EQ(rights.Admin, step.admin) << step.login;
    EXPECT_EQ(add.isEnabled(), step.addEnabled) << step.login;
    EXPECT_EQ(remove.isEnabled(), step.removeEnabled) << step.login << ": re-applied without reopening";
    EXPECT_EQ(remove.property("tag").toInt(), step.removeEnabled ? 0 : 3) << step.login;
    EXPECT_EQ(rights.allowsGroup("Vertrieb"), step.seesGroup) << step.login;
    ASSERT_FALSE(applied.isEmpty());
    EXPECT_EQ(applied.takeLast().at(0).toInt(), login->UserId) << "the desktop follows the applied user";
  }
}

// ---------------------------------------------------------------- pure helpers

TEST(RightsLetters, KeepTheirOrderBothWays) {
  EXPECT_EQ(TvelmUser::RightsToString(true, false, true, true), "RDA");
  EXPECT_EQ(TvelmUser::RightsToString(false, false, false, false), "");
  bool r, w, d, a;
  TvelmUser::StringToRights("AR", r, w, d, a);
  EXPECT_TRUE(r);
  EXPECT_FALSE(w);
  EXPECT_FALSE(d);
  EXPECT_TRUE(a);
}

TEST(Greeting, NamesUserWeekdayDayAndMonthInGerman) {
  EXPECT_EQ(greetingText("Anna Admin", QDate(2026, 1, 5)), "Hallo Anna Admin. Heute ist Montag, der 5. Januar");
  EXPECT_EQ(greetingText("B", QDate(2025, 3, 21)), "Hallo B. Heute ist Freitag, der 21. März");
}

TEST(SenderInfo, ReadsTheRegistryValuesAndTheSalutation) {
  TvelmUser user;
  UserInfo info;
  user.GetSenderInfo(info);
  EXPECT_EQ(info.Company, QString());
  EXPECT_EQ(info.Salutation, "Herr");

  registry::Registry reg;
  reg.OpenKey("\\Software\\korrand\\velm1", true);
  reg.WriteString("Company", "Velmora GmbH");
  reg.WriteString("Salutation", "2");
  user.GetSenderInfo(info);
  EXPECT_EQ(info.Company, "Velmora GmbH");
  EXPECT_EQ(info.Salutation, "Frau");
  reg.WriteString("Salutation", "1");
  user.GetSenderInfo(info);
  EXPECT_EQ(info.Salutation, "Herr");
}

}  // namespace
}  // namespace velmora::database
