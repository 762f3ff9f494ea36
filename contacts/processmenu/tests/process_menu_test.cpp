#include "contacts/processmenu/process_management.h"
#include "contacts/processmenu/process_menue.h"
#include "database/strings/strings_data.h"
#include "database/tenantcreate/tests/tenant_fixture.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace velmora::contacts {
namespace {

QAction* find(const QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions())
    if (action->text() == caption) return action;
  return nullptr;
}

class ProcessMenu : public database::TenantTest {
 protected:
  void SetUp() override {
    TenantTest::SetUp();
    strings.setTransaction(work.get());
    for (const char* todo : {"Rückruf", "Erledigt", "Angebot senden"}) strings.InsertString(todo, "", 58, 6);
    tenant.exec(QStringLiteral("insert into DOCSVORLAGEN (BEZEICHNUNG, STD) values ('Standardbrief', 1)"));
    menu.StringData = &strings;
    menu.Button = &button;
    menu.Items = TvmProcessMenue::contactFormItems();
    menu.Items[3].Visible = false;  // "Neuer Auftrag", as the contact form hides it
    menu.CreatePopMenu();
  }

  database::TIBData strings;
  QPushButton button;
  TvmProcessMenue menu{[this] { return work.get(); }};
};

TEST_F(ProcessMenu, OffersTheActionsTheTemplatesAndTheOwnToDos) {
  QMenu& popup = *menu.popupMenu();
  EXPECT_EQ(button.menu(), &popup);
  EXPECT_EQ(find(popup, QStringLiteral("Neuer Auftrag")), nullptr) << "hidden";
  ASSERT_NE(find(popup, QStringLiteral("Nachricht schreiben")), nullptr) << "the # is not shown";
  QMenu* own = find(popup, QStringLiteral("Eigene..."))->menu();
  ASSERT_NE(own, nullptr);
  QStringList todos;
  for (const QAction* action : own->actions())
    todos.append(action->isSeparator() ? QStringLiteral("-") : action->text());
  EXPECT_EQ(todos, (QStringList{QStringLiteral("Angebot senden"), QStringLiteral("Rückruf"), QStringLiteral("-"),
                                QStringLiteral("Bearbeiten...")}))
      << "sorted, without \"Erledigt\", which the menu has itself";

  find(*own, QStringLiteral("Rückruf"))->trigger();
  EXPECT_EQ(menu.LastAction.ActionID, processaction::Done);
  EXPECT_EQ(menu.LastAction.Caption, QStringLiteral("Rückruf"));
  EXPECT_EQ(button.text(), QStringLiteral("Rückruf"));

  find(*find(popup, QStringLiteral("Nachricht schreiben"))->menu(), QStringLiteral("Standardbrief"))->trigger();
  EXPECT_EQ(menu.LastAction.ActionID, processaction::SendMessage);
  EXPECT_GT(menu.LastAction.TemplateId, 0);

  find(popup, QStringLiteral("Neuer Termin"))->trigger();
  EXPECT_EQ(menu.LastAction.ActionID, processaction::NewAppointment);
  EXPECT_EQ(menu.LastAction.TemplateId, -1);

  // A to-do added later appears after the menu is loaded again.
  strings.InsertString("Besuch planen", "", 58, 6);
  menu.LoadProcessMenue();
  EXPECT_NE(find(*own, QStringLiteral("Besuch planen")), nullptr);
}

TEST(ProcessMenuCaption, LongCaptionsAreCutForTheButton) {
  const struct {
    const char* caption;
    const char* shown;
  } cases[] = {
      {"Ein Text mit genau 21", "Ein Text mit genau 21"},
      {"Dies ist eine Nachricht mit 31.", "Dies ist eine Nachr..."},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TvmProcessMenue::buttonCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.shown)) << c.caption;
}

TEST(ProcessManagement, EachActionReachesItsOneHandler) {
  TvmProcessManagement management;
  QStringList called;
  const auto record = [&](const char* name) {
    return [&called, name](const TProcessAction& action) {
      called.append(QString::fromLatin1(name) + QLatin1Char(':') + QString::number(action.ActionID));
    };
  };
  management.OnNewAppointment = record("appointment");
  management.OnSendMessage = record("message");
  management.OnSendUserDefnMessage = record("free");
  management.OnEditForecasts = record("forecast");
  management.OnNewCompliant = [](const TProcessAction&) { throw std::runtime_error("kaputt"); };
  for (int id : {1, 5, 9, 10, 11, 4, 8, 42}) {
    TProcessAction action;
    action.ActionID = id;
    management.Process(action);  // never raises
  }
  EXPECT_EQ(called, (QStringList{QStringLiteral("appointment:1"), QStringLiteral("message:9"),
                                 QStringLiteral("free:10"), QStringLiteral("forecast:11")}));
}

}  // namespace
}  // namespace velmora::contacts
