// The appointment page of the main window: which commands the list allows,
// the period box, deleting and moving the selected appointments, the
// reminders and the overdue check.
#include "desk/mainwindow/appointment_page.h"

#include "core/controls/speed_button.h"
#include "core/log/command_line.h"
#include "desk/appointments/qv_old_engaging.h"
#include "desk/appointments/tests/fake_appointment_services.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using testing::FakeAppointmentServices;
using testing::FakeCard;
using testing::FakeSession;

const QDate kToday = QDate::currentDate();

class AppointmentPageTest : public ::testing::Test {
 protected:
  AppointmentPageTest() {
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    session.rights.Rights = {QStringLiteral("#003#ENGEDIT"), QStringLiteral("#003#ENGDEL"),
                             QStringLiteral("#003#ENGMOVE"), QStringLiteral("#003#ENGPRINTBTN")};
    window = std::make_unique<Tfrm_kdr1>(session, &card);
    services.rows = {{1, 10, kToday, QStringLiteral("Angebot nachfassen")},
                     {2, 11, kToday, QStringLiteral("Rückruf")},
                     {3, 12, kToday, QStringLiteral("Besuch")}};
    services.setListView(window->list_engaging);
    page().setServices(&services);
    services.loadList(true);
  }
  AppointmentPage& page() { return window->appointmentPage(); }
  QTreeWidget& list() { return *window->list_engaging; }
  void select(std::initializer_list<int> rows) {
    list().clearSelection();
    for (const int row : rows) list().topLevelItem(row)->setSelected(true);
  }
  bool enabled(const char* name) { return window->component(QLatin1String(name))->property("enabled").toBool(); }
  core::TbnqSpeedButton* reminderButton() {
    return window->findChild<core::TbnqSpeedButton*>(QStringLiteral("btn_neteng"));
  }

  FakeSession session;
  FakeCard card;
  FakeAppointmentServices services;
  std::unique_ptr<Tfrm_kdr1> window;
};

TEST_F(AppointmentPageTest, CommandsFollowItemsAndSelection) {
  const struct {
    const char* name;
    bool items;
    bool selection;
  } cases[] = {{"no items", false, false}, {"items, none selected", true, false}, {"one selected", true, true}};
  const std::vector<testing::FakeAppointment> rows = services.rows;
  for (const auto& c : cases) {
    services.rows = c.items ? rows : std::vector<testing::FakeAppointment>{};
    services.loadList(true);
    if (c.selection) select({0});
    for (const char* command :
         {"btn_trm_edit", "btn_trm_move", "btn_trm_del", "trm_pop_Aendern", "trm_pop_Verlegen", "trm_pop_Loeschen"})
      EXPECT_EQ(enabled(command), c.selection) << c.name << ": " << command;
    // The list report comes with the reports.
    EXPECT_FALSE(enabled("btnengprint")) << c.name;
    EXPECT_FALSE(enabled("trm_pop_Drucken")) << c.name;
    EXPECT_EQ(window->trm_label_count->text(), QStringLiteral("Anzahl (%1)").arg(c.items ? 3 : 0)) << c.name;
  }
}

TEST_F(AppointmentPageTest, WithheldRightKeepsItsCommandDisabled) {
  session.rights.Rights = {QStringLiteral("#003#ENGEDIT"), QStringLiteral("#003#ENGMOVE")};
  Tfrm_kdr1 restricted(session, &card);
  restricted.appointmentPage().setServices(&services);
  services.setListView(restricted.list_engaging);
  services.loadList(true);
  restricted.list_engaging->topLevelItem(0)->setSelected(true);
  EXPECT_TRUE(restricted.appointmentPage().btn_trm_edit->isEnabled());
  EXPECT_FALSE(restricted.appointmentPage().btn_trm_del->isEnabled());
  EXPECT_FALSE(restricted.action(QStringLiteral("trm_pop_Loeschen"))->isEnabled());
}

TEST_F(AppointmentPageTest, PeriodBoxRunsItsViewUnlessALoadRuns) {
  const struct {
    int index;
    bool loading;
    QString call;  // empty: nothing
  } cases[] = {{0, false, QStringLiteral("today")},
               {1, false, QStringLiteral("todayTomorrow")},
               {2, false, QStringLiteral("week")},
               {3, false, QStringLiteral("month %1.%2").arg(kToday.month()).arg(kToday.year())},
               {4, false, QStringLiteral("choose")},
               {5, false, QStringLiteral("overdue")},
               {5, true, QString()},
               {2, true, QString()}};
  ASSERT_EQ(window->trm_view->count(), 6);
  for (const auto& c : cases) {
    services.calls.clear();
    services.loading = c.loading;
    page().ShowView(c.index);
    EXPECT_EQ(services.calls, c.call.isEmpty() ? QStringList() : QStringList{c.call}) << c.index << c.loading;
  }
}

TEST_F(AppointmentPageTest, DeleteAsksByCountAndProtocol) {
  const struct {
    const char* name;
    bool protocol;
    std::initializer_list<int> rows;
    QString question;
  } cases[] = {
      {"one done", true, {0}, QStringLiteral("Wurde dieser Termin erledigt?")},
      {"one deleted, by its subject",
       false,
       {1},
       QStringLiteral("Möchten Sie den Termin \"Rückruf\" wirklich löschen?")},
      {"three deleted", false, {0, 1, 2}, QStringLiteral("Möchtest Du 3 Termine löschen?")},
      {"three done", true, {0, 1, 2}, QStringLiteral("Möchten Sie 3 Termine auf erledigt setzen?")},
  };
  for (const auto& c : cases) {
    session.opts.AppProtocol = c.protocol;
    services.loadList(true);
    select(c.rows);
    services.deletedEngaging.clear();
    ui::testing::ScriptedMessages boxes;
    boxes.expect(ui::mrNo, c.question);
    page().btn_trm_delClick();
    ASSERT_EQ(boxes.shown().size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown()[0].text, c.question) << c.name;
    EXPECT_TRUE(services.deletedEngaging.isEmpty()) << c.name << ": answered No";
  }
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrYes);
  select({0, 2});
  page().btn_trm_delClick();
  EXPECT_EQ(services.deletedEngaging, (QList<int>{1, 3}));
  EXPECT_EQ(list().topLevelItemCount(), 1) << "the list renewed";
}

TEST_F(AppointmentPageTest, MoveStopsAtTheRefusalAndRenewsTheList) {
  select({0, 1});
  services.refuseMove = {2};
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("Ein Termin konnte nicht verlegt werden"));
  page().btn_trm_moveClick();
  EXPECT_EQ(services.moved, QList<int>{1});
  EXPECT_EQ(services.rows[0].date, services.chosenDate) << "the first stays moved";
  EXPECT_TRUE(services.calls.contains(QStringLiteral("refresh")));
  EXPECT_FALSE(services.calls.contains(QStringLiteral("keep")));
}

TEST_F(AppointmentPageTest, EditOpensTheAppointmentWithCancel) {
  page().btn_trm_editClick();
  EXPECT_FALSE(services.calls.join(' ').contains(QStringLiteral("form"))) << "nothing without a selection";
  select({1});
  page().btn_trm_editClick();
  EXPECT_TRUE(services.calls.contains(QStringLiteral("locate 11 reread")));
  EXPECT_TRUE(services.calls.contains(QStringLiteral("form 0 1 1 -1")));
  services.calls.clear();
  services.missingAddresses = {11};
  page().btn_trm_editClick();
  EXPECT_FALSE(services.calls.join(' ').contains(QStringLiteral("form")));
}

TEST_F(AppointmentPageTest, LastReminderChosenHidesTheReminderButton) {
  services.assigned = {{20, 10, kToday, QStringLiteral("Kunde anrufen")}, {21, 11, kToday, QStringLiteral("Vertrag")}};
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("Es sind ungelesene Erinnerungen vorhanden..."));
  page().NewAppointmentEvent();
  QMenu* reminders = window->menu(QStringLiteral("pop_nem"));
  ASSERT_EQ(reminders->actions().size(), 2);
  EXPECT_TRUE(reminderButton()->isVisibleTo(window.get()));
  page().ReminderItemClick(reminders->actions().at(0));
  EXPECT_TRUE(reminderButton()->isVisibleTo(window.get()));
  EXPECT_TRUE(services.calls.contains(QStringLiteral("form 0 1 0 -1"))) << "opened without Cancel";
  ASSERT_EQ(reminders->actions().size(), 1);
  page().ReminderItemClick(reminders->actions().at(0));
  EXPECT_FALSE(reminderButton()->isVisibleTo(window.get()));
}

TEST_F(AppointmentPageTest, VanishedReminderRebuildsTheMenuAndSaysSo) {
  services.assigned = {{20, 10, kToday, QStringLiteral("Kunde anrufen")}};
  {
    ui::testing::ScriptedMessages boxes;
    boxes.expect(ui::mrOk, QStringLiteral("ungelesene Erinnerungen"));
    page().NewAppointmentEvent();
  }
  QAction* entry = window->menu(QStringLiteral("pop_nem"))->actions().at(0);
  services.assigned.clear();  // another user deleted it
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("Der/Die Termin/Adresse wurde von einem anderen Benutzer gelöscht."));
  page().ReminderItemClick(entry);
  EXPECT_FALSE(reminderButton()->isVisibleTo(window.get()));
  EXPECT_TRUE(window->menu(QStringLiteral("pop_nem"))->actions().isEmpty());
  EXPECT_FALSE(services.calls.join(' ').contains(QStringLiteral("form")));
}

TEST_F(AppointmentPageTest, OverdueCheckWithNothingDueOnlyRenewsTheList) {
  EXPECT_FALSE(page().ShowOverdueItems());
  EXPECT_EQ(services.calls, (QStringList{QStringLiteral("stop"), QStringLiteral("beginOverdue"),
                                         QStringLiteral("endOverdue"), QStringLiteral("refresh")}));
}

// The dialog shows the overdue rows; afterwards the manager is back on the
// window's list with the kept query.
TEST_F(AppointmentPageTest, OverdueCheckShowsTheDialogAndRestoresTheList) {
  services.rows.push_back({4, 13, kToday.addDays(-5), QStringLiteral("Alt")});
  int shownRows = -1;
  QTimer::singleShot(0, [&] {
    auto* view = qobject_cast<Tqv_old_engaging*>(QApplication::activeModalWidget());
    ASSERT_NE(view, nullptr);
    shownRows = view->old_englist->topLevelItemCount();
    view->BtnControlClick();
  });
  EXPECT_TRUE(page().ShowOverdueItems());
  EXPECT_EQ(shownRows, 1);
  EXPECT_EQ(services.listView(), window->list_engaging);
  EXPECT_EQ(list().topLevelItemCount(), 4);
}

}  // namespace
}  // namespace velmora::desk
