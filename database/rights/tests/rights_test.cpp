#include "database/rights/rights_catalogue.h"
#include "database/rights/rights_error.h"
#include "database/rights/system_rights.h"
#include "database/rights/user_rights.h"
#include "database/rights/withheld_controls.h"
#include "database/strings/str_holder.h"
#include "database/strings/strings_data.h"
#include "database/strings/testing/session_tenant.h"
#include "platform/db/transaction.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QSet>
#include <QWidget>

#include <memory>

namespace velmora::database {
namespace {

// A guarded form as forms build it: three buttons, a menu action, and one
// entry whose right guards nothing.
struct ContactForm : QWidget {
  explicit ContactForm(TvmCommonUserRights* rights) {
    list.SetUserRights(rights);
    auto* addRight = list.Add();
    addRight->RightID = "#003#KMADD";
    addRight->AddComponent(add);
    addRight->AddComponent(menuAdd);
    addRight->AddComponent(add);  // once only
    auto* editRight = list.Add();
    editRight->RightID = "#003#KMEDIT";
    editRight->AddComponent(edit);
    auto* delRight = list.Add();
    delRight->RightID = "#003#KMDEL";
    delRight->AddComponent(del);
    list.Add()->RightID = "#003#NEWORDER";
    list.Apply();
  }

  // The form's own rule: everything is editable while a record is shown.
  void recordShown() {
    for (QWidget* w : {static_cast<QWidget*>(add), static_cast<QWidget*>(edit), static_cast<QWidget*>(del)})
      w->setEnabled(true);
    menuAdd->setEnabled(true);
  }

  QString states() const {
    QString s;
    for (const QObject* c : {static_cast<const QObject*>(add), static_cast<const QObject*>(menuAdd),
                             static_cast<const QObject*>(edit), static_cast<const QObject*>(del)}) {
      const bool enabled = qobject_cast<const QWidget*>(c) ? static_cast<const QWidget*>(c)->isEnabled()
                                                           : static_cast<const QAction*>(c)->isEnabled();
      s += enabled ? u'1' : u'0';
      if (c->property("tag").toInt() != (enabled ? 0 : 3)) s += u'!';  // the tag must match the outcome
    }
    return s;
  }

  QPushButton* add = new QPushButton("Neu", this);
  QAction* menuAdd = new QAction("Kontakt erstellen", this);
  QPushButton* edit = new QPushButton("Ändern", this);
  QPushButton* del = new QPushButton("Löschen", this);
  TvmSystemRights list{this};
};

class UserRights : public ::testing::Test {
 protected:
  void SetUp() override {
    strings.setTransaction(transaction.get());
    strings.InsertString("Kontakt erstellen", "#003#kmadd", 3, 7);  // stored in lower case
    strings.InsertString("Kontakt ändern", "#003#KMEDIT", 3, 7);
    strings.InsertString("Vertrieb", "Vertrieb", 4, 7);
    strings.InsertString("Kontakt löschen", "#003#KMDEL", 3, 9);
    rights.StringData = &strings;
  }

  void login(int userId, bool admin) {
    rights.UserId = userId;
    rights.Admin = admin;
    rights.Refresh();
  }

  testing::SessionTenant session{QStringLiteral("rights")};
  db::Connection& connection = session.connection;
  std::unique_ptr<db::Transaction>& transaction = session.transaction;
  TvmStringsData strings;
  TvmUserRights rights;
};

TEST_F(UserRights, GrantedAndWithheldControlsPerUser) {
  // states: add button, add menu item, edit, delete
  const struct {
    const char* who;
    int userId;
    bool admin;
    const char* states;
    bool seesGroup;
  } cases[] = {
      {"administrator without rights rows", 42, true, "1111", true},
      {"user with two rights", 7, false, "1110", true},
      {"user without rights", 8, false, "0000", false},
      {"nobody logged in yet", -1, false, "0000", false},
  };
  for (const auto& c : cases) {
    login(c.userId, c.admin);
    ContactForm form(&rights);
    EXPECT_EQ(form.states(), c.states) << c.who;
    form.recordShown();
    EXPECT_EQ(form.states(), c.states) << c.who << ": the form's own enabling must not undo the rights";
    EXPECT_EQ(rights.allowsGroup("Vertrieb"), c.seesGroup) << c.who;
  }
}

TEST_F(UserRights, AWithheldControlStaysDisabledWhateverTheFormDoes) {
  login(7, false);
  ContactForm form(&rights);
  ASSERT_EQ(form.states(), "1110");

  form.del->setEnabled(true);
  EXPECT_FALSE(form.del->isEnabled());
  form.setEnabled(false);
  form.setEnabled(true);
  EXPECT_FALSE(form.del->isEnabled()) << "enabling the parent";
  setEnabledUnlessWithheld(form.del, true);
  EXPECT_FALSE(form.del->isEnabled());

  setEnabledUnlessWithheld(form.edit, false);
  EXPECT_FALSE(form.edit->isEnabled());
  setEnabledUnlessWithheld(form.edit, true);
  EXPECT_TRUE(form.edit->isEnabled()) << "granted controls follow the form's rules";
}

TEST_F(UserRights, ChangingTheUserReappliesOpenForms) {
  login(7, false);
  ContactForm first(&rights);
  ContactForm second(&rights);
  EXPECT_EQ(rights.registeredCount(), 2);

  login(8, false);
  EXPECT_EQ(first.states(), "0000");
  EXPECT_EQ(second.states(), "0000");
  login(9, false);
  EXPECT_EQ(first.states(), "0001");
  first.recordShown();
  EXPECT_EQ(first.states(), "0001");
  login(7, true);
  first.recordShown();
  EXPECT_EQ(first.states(), "1111") << "withheld controls are released when the right is granted";

  {
    ContactForm closed(&rights);
    EXPECT_EQ(rights.registeredCount(), 3);
  }
  EXPECT_EQ(rights.registeredCount(), 2) << "a destroyed form leaves the rights component";
  login(8, false);  // must not touch the destroyed form
  EXPECT_EQ(second.states(), "0000");
}

TEST(SystemRights, BrokenListsRaiseTheirMessages) {
  TvmUserRights rights;
  const auto messageOf = [](TvmSystemRights& list) {
    try {
      list.Apply();
    } catch (const RightsError& e) {
      return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
  };

  TvmSystemRights unbound;
  EXPECT_EQ(messageOf(unbound), "UserRights component is not set.");

  TvmSystemRights missing;
  missing.SetUserRights(&rights);
  auto* entry = missing.Add();
  entry->RightID = "#003#KMADD";
  entry->AddComponent(nullptr);
  EXPECT_EQ(messageOf(missing), "Component not valid. #003#KMADD");

  QObject notAControl;
  TvmSystemRights wrongKind;
  wrongKind.SetUserRights(&rights);
  auto* other = wrongKind.Add();
  other->RightID = "#003#KMDEL";
  other->AddComponent(&notAControl);
  EXPECT_EQ(messageOf(wrongKind), "Unkown component typ:#003#KMDEL");
}

TEST(SystemRights, RemoveDropsEveryEntryOfTheIdentifier) {
  TvmUserRights rights;
  TvmSystemRights list;
  list.SetUserRights(&rights);
  for (const char* id : {"#003#A", "#003#B", "#003#A"}) list.Add()->RightID = id;
  list.Remove("#003#A");
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.entry(0)->RightID, "#003#B");
  EXPECT_EQ(list.entry(0)->ID, 1);
  list.SetUserRights(nullptr);
  EXPECT_EQ(rights.registeredCount(), 0);
}

// The rights editor splits the catalogue's text form into captions and
// identifiers; every right must come out whole and unique.
TEST(RightsCatalogue, SplitsIntoUniqueCaptionsAndIdentifiers) {
  TvmStrHolder all;
  all.StrHolder = systemRightsLines();
  all.SplitHolder();
  const auto catalogue = systemRightsCatalogue();
  ASSERT_EQ(all.Strings1.size(), qsizetype(catalogue.size())) << "a line was lost in the split";

  QSet<QString> captions, identifiers;
  for (int i = 0; i < all.Strings1.size(); ++i) {
    EXPECT_EQ(all.Strings2[i], QString::fromLatin1(catalogue[std::size_t(i)].identifier));
    EXPECT_TRUE(all.Strings2[i].startsWith("#003#")) << all.Strings2[i].toStdString();
    EXPECT_EQ(all.Strings2[i], all.Strings2[i].toUpper());
    captions.insert(all.Strings1[i]);
    identifiers.insert(all.Strings2[i]);
  }
  EXPECT_EQ(captions.size(), all.Strings1.size()) << "captions must tell the rights apart";
  EXPECT_EQ(identifiers.size(), all.Strings2.size());

  const struct {
    int index;
    const char* caption;
    const char* identifier;
  } spotChecks[] = {
      {0, "Auftrag erstellen", "#003#NEWORDER"},
      {11, "Kontakt erstellen", "#003#KMADD"},
      {42, "Stammdaten: Datengruppen & -felder", "#003#STMDATAFIELDS"},
      {45, "Stammdaten: Reklamationsgründe", "#003#STMCOMPLIANTS"},
      {56, "Suchen: Suchhinweise", "#003#SEARCHEXT2"},
  };
  for (const auto& c : spotChecks) {
    EXPECT_EQ(all.Strings1.value(c.index), QString::fromUtf8(c.caption)) << c.index;
    EXPECT_EQ(all.Strings2.value(c.index), c.identifier) << c.index;
  }
}

}  // namespace
}  // namespace velmora::database
