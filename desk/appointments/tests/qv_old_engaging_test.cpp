// The overdue-appointments dialog: its pages and buttons by what it shows,
// and the commands on the rows it shows.
#include "desk/appointments/qv_old_engaging.h"

#include "desk/appointments/tests/fake_appointment_services.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using testing::FakeAppointmentServices;

// Row dates are offsets from the current day, so which rows are overdue does not depend on when
// the tests run.
const QDate kToday = QDate::currentDate();

// Starts with three past rows, ids 1 to 3, and one future row, id 4. The overdue query is switched
// on before loading, so the dialog's tree holds the first three only.
class OverdueDialog : public ::testing::Test {
 protected:
  OverdueDialog() {
    services.rows = {{1, 10, kToday.addDays(-3), QStringLiteral("Angebot")},
                     {2, 11, kToday.addDays(-2), QStringLiteral("Rückruf")},
                     {3, 12, kToday.addDays(-1), QStringLiteral("Besuch")},
                     {4, 13, kToday.addDays(2), QStringLiteral("Messe")}};
    services.setListView(dialog.old_englist);
    services.beginOverdue();
    services.loadList(true);
  }
  void selectAll() {
    for (int i = 0; i < dialog.old_englist->topLevelItemCount(); ++i)
      dialog.old_englist->topLevelItem(i)->setSelected(true);
  }
  // The dialog keeps a reference to the services. Declared in this order, they are built before it
  // and destroyed after it.
  FakeAppointmentServices services;
  Tqv_old_engaging dialog{services};
};

// The dialogs are never shown here, so isVisible() would be false for all widgets. isVisibleTo
// answers whether the widget would appear if its window were shown.
bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }

TEST_F(OverdueDialog, PagesAndButtonsFollowCountAndDueLists) {
  const struct {
    const char* name;
    int count;
    bool lists;
    bool appointmentsPage, listsPage, appointmentButtons;
    const char* control;
  } cases[] = {
      {"lists only", 0, true, false, true, false, "Schließen"},
      {"appointments only", 3, false, true, false, true, "Schließen"},
      {"both", 3, true, true, false, true, "Weiter"},
  };
  for (const auto& c : cases) {
    // Each case gets its own dialog, since a due list once added would remain for the next case.
    Tqv_old_engaging view(services);
    if (c.lists) view.addDueList(7, QStringLiteral("Neue Interessenten (4)"));
    view.prepare(c.count);
    EXPECT_EQ(shown(view.TabTermine), c.appointmentsPage) << c.name;
    EXPECT_EQ(shown(view.TabAktionListen), c.listsPage) << c.name;
    for (const QPushButton* b : {view.btn_alldel, view.btn_del, view.btn_move})
      EXPECT_EQ(shown(b), c.appointmentButtons) << c.name;
    EXPECT_EQ(shown(view.btn_showlist), !c.appointmentButtons) << c.name;
    EXPECT_EQ(view.BtnControl->text(), QString::fromUtf8(c.control)) << c.name;
  }
}

TEST_F(OverdueDialog, WeiterLeadsToTheListsAndThenCloses) {
  dialog.addDueList(7, QStringLiteral("Neue Interessenten (4)"));
  dialog.prepare(3);
  dialog.BtnControlClick();
  EXPECT_FALSE(shown(dialog.TabTermine));
  EXPECT_TRUE(shown(dialog.TabAktionListen));
  EXPECT_TRUE(shown(dialog.btn_showlist));
  EXPECT_FALSE(dialog.btn_showlist->isEnabled()) << "no list chosen yet";
  EXPECT_EQ(dialog.BtnControl->text(), QStringLiteral("Schließen"));
  dialog.AktionsListe->item(0)->setSelected(true);
  EXPECT_TRUE(dialog.btn_showlist->isEnabled());
  // Called without a running modal loop, so the outcome is read from result(). The 7 given to
  // addDueList must come back as the id of the opened list.
  dialog.btn_showlistClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(services.calls.contains(QStringLiteral("openList 7")));
}

TEST_F(OverdueDialog, AppointmentButtonsNeedRows) {
  dialog.prepare(3);
  EXPECT_TRUE(dialog.btn_alldel->isEnabled());
  // Clears the tree behind the dialog's back, so the buttons can only react through the model's
  // signal.
  dialog.old_englist->clear();
  for (const QPushButton* b : {dialog.btn_alldel, dialog.btn_del, dialog.btn_move}) EXPECT_FALSE(b->isEnabled());
}

// The manager's query now selects other rows (the user switched the view):
// only the three rows the dialog shows go.
TEST_F(OverdueDialog, DeleteAllDeletesExactlyTheShownRows) {
  services.overdueQuery = false;
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrYes, QStringLiteral("Alle Termine löschen?"));
  dialog.btn_alldelClick();
  EXPECT_EQ(services.deletedByKeys, (QList<int>{1, 2, 3}));
  ASSERT_EQ(services.rows.size(), 1u);
  EXPECT_EQ(services.rows[0].id, 4);
  // Row 4 still exists at this point. Without buildOverdue in the reload, the unfiltered query
  // would put it into the tree and the count would be 1.
  EXPECT_EQ(dialog.old_englist->topLevelItemCount(), 0) << "reloaded with the overdue query";
}

TEST_F(OverdueDialog, DeleteAskesOnceWithTheCount) {
  selectAll();
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrYes, QStringLiteral("Möchtest Du 3 Termine löschen?"));
  dialog.btn_delClick();
  // The three ids go through deleteEngaging one by one, yet the user sees a single question.
  EXPECT_EQ(services.deletedEngaging.size(), 3);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

// Refusing id 1 moves nothing; refusing id 3 lets 1 and 2 through first. Both cases expect one
// message and a reload. As the first case changes no dates, the second again starts with all three
// rows overdue.
TEST_F(OverdueDialog, MoveStopsAtTheFirstRefusal) {
  const struct {
    const char* name;
    QSet<int> refused;
    QList<int> moved;
  } cases[] = {{"first refused", {1}, {}}, {"last refused", {3}, {1, 2}}};
  for (const auto& c : cases) {
    services.loadList(true);
    selectAll();
    services.moved.clear();
    services.refuseMove = c.refused;
    services.calls.clear();
    ui::testing::ScriptedMessages boxes;
    boxes.expect(ui::mrOk, QStringLiteral("Ein Termin konnte nicht verlegt werden"));
    dialog.btn_moveClick();
    EXPECT_EQ(services.moved, c.moved) << c.name;
    EXPECT_EQ(boxes.shown().size(), 1u) << c.name;
    EXPECT_TRUE(services.calls.contains(QStringLiteral("buildOverdue"))) << c.name;
  }
}

TEST_F(OverdueDialog, CancelledDateMovesNothing) {
  // Rows have to be selected here: with an empty selection btn_moveClick returns before asking for
  // a date, and the cancelled date would not be tested.
  selectAll();
  services.dateChosen = false;
  dialog.btn_moveClick();
  EXPECT_TRUE(services.moved.isEmpty());
}

}  // namespace
}  // namespace velmora::desk
