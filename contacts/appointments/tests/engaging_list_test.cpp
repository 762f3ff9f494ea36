/*
 * Tests the appointment list, and the moving, deleting and reminding around it, against a real
 * tenant database. Rows are mostly written as another user through SQL; the manager then loads
 * them and fills a tree widget while the event loop runs, so a test starts a load, waits with
 * waitForFill and only then compares the items. Open transactions on a second connection play the
 * user who holds a row. The reminder test waits for the database event instead and reads the
 * assigned appointments in its handler.
 */
#include "contacts/appointments/delete_appointments.h"
#include "contacts/appointments/engaging_managing.h"
#include "contacts/appointments/move_appointment.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace velmora::contacts {
namespace {

// A tenant with a company and a private person, appointments of the
// logged-in user and of another one, and a manager filling a list view.
class EngagingList : public database::testing::DataModuleFixture {
 protected:
  // The base class sets up first, because the addresses and the user come from its tenant. Today
  // is fixed to 11 March 2026, so what counts as overdue does not depend on the day the tests run.
  void SetUp() override {
    DataModuleFixture::SetUp();
    company = newAddress(QStringLiteral("Kunde GmbH"));
    person = newAddress(QStringLiteral("Muster"), QString(), QString(), 1);
    // The second name field makes the list show this address as "Muster Max".
    execAsOtherUser(QStringLiteral("update ADRESSE set FIRMA2 = 'Max' where ADRESS_ID = %1").arg(person));
    user = currentUser();
    manager.setListView(&view);
    manager.setUser(user);
    manager.consoleError = [this](const QString& text) { console << text; };
    manager.setToday([] { return QDate(2026, 3, 11); });
  }

  // Ends a fill that is still running before the base class takes down what it reads from.
  void TearDown() override {
    manager.StopRefresh();
    DataModuleFixture::TearDown();
  }

  // Inserts one appointment and returns its key. A negative creator stands for the owner, useTime
  // 1 marks an appointment without a time, and visited 1 one that its owner has yet to see. The
  // values go into the SQL as plain text, so a subject must not contain an apostrophe.
  int appointment(const char* date, const char* time, int useTime, int art, int owner, const char* subject, int address,
                  int creator = -1, int visited = 0) const {
    execAsOtherUser(QStringLiteral("insert into TERMIN (ADRESS_IDV, DATUM, UHRZEIT, USETIME, ART, INHABER, CREATOR, "
                                   "VISITED, BETREFF) values (%1, '%2', '%3', %4, %5, %6, %7, %8, '%9')")
                        .arg(address)
                        .arg(QString::fromLatin1(date), QString::fromLatin1(time))
                        .arg(useTime)
                        .arg(art)
                        .arg(owner)
                        .arg(creator < 0 ? owner : creator)
                        .arg(visited)
                        .arg(QString::fromUtf8(subject)));
    // Takes the highest key as that of the new row, which holds as long as nothing else inserts in
    // between.
    return intOf(QStringLiteral("select max(TERMIN_UD) from TERMIN"));
  }

  // The rows of March: four of the user on the 10th (two at the same time,
  // one without time), one on the 9th and the 11th, one of another user.
  void seedMarch() {
    appointment("2026-03-10", "14:00:00", 0, 1, user, "Mittag", company);
    appointment("2026-03-10", "09:00:00", 0, 3, user, "Morgen", person);
    appointment("2026-03-10", "00:00:00", 1, 2, user, "Aufgabe", company);
    appointment("2026-03-09", "10:00:00", 0, 1, user, "Vortag", company);
    appointment("2026-03-11", "08:00:00", 0, 0, user, "Letzter Tag", person);
    // Same day, different owner: this row must not show up in the user's lists.
    appointment("2026-03-10", "10:00:00", 0, 1, user + 1, "Fremd", company);
    appointment("2026-03-12", "08:00:00", 0, 1, user, "Danach", company);
    // Inserted last, with the same time as "Morgen" but the lower kind 0 instead of 3, so that
    // only sorting by kind puts it first.
    appointment("2026-03-10", "09:00:00", 0, 0, user, "Gleiche Zeit", company);
  }

  // Keeps the event loop running while it waits, which the fill needs to go on; false when it has
  // not ended after 20 seconds.
  bool waitForFill() {
    return QTest::qWaitFor([this] { return !manager.IsRunning(); }, 20000);
  }

  // "date|time|address|subject" of each list item.
  QStringList items() const {
    // Column 0 is left out, as it carries the picture and the keys instead of text.
    QStringList lines;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = view.topLevelItem(i);
      lines << QStringList{item->text(1), item->text(2), item->text(3), item->text(4)}.join(u'|');
    }
    return lines;
  }

  // Column 0 keeps the address key under Qt::UserRole and the appointment key one above it.
  std::vector<int> shownKeys() const {
    std::vector<int> keys;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
      keys.push_back(view.topLevelItem(i)->data(0, Qt::UserRole + 1).toInt());
    return keys;
  }

  int company = 0, person = 0, user = 0;
  // Declared before the manager, which holds a pointer to it, so the view is destroyed after the
  // manager.
  QTreeWidget view;
  TEngagingManaging manager;
  QStringList console;
};

TEST_F(EngagingList, ARangeShowsTheUsersRowsInDateTimeAndKindOrder) {
  seedMarch();
  QPixmap red(8, 8);
  red.fill(Qt::red);
  // Three pictures serve the kinds 0 to 2, so "Morgen" with kind 3 has none.
  const QList<QIcon> symbols{QIcon(red), QIcon(red), QIcon(red)};  // none for kind 3
  manager.setSymbolImages(&symbols);
  QSignalSpy changed(&manager, &TEngagingManaging::listChanged);

  manager.ShowRange({QDate(2026, 3, 10), QDate(2026, 3, 11)});
  // Counted before the event loop runs again, so this signal comes from ShowRange itself.
  EXPECT_EQ(changed.count(), 1) << "once when the load starts";
  ASSERT_TRUE(waitForFill());

  // The appointment without a time is stored with 00:00:00 yet stands after the timed ones of its
  // day and shows dashes. Both ends of the range belong to it: the 11th is in, the 12th is not.
  EXPECT_EQ(items(),
            (QStringList{"Di, 10. Mrz 26|09:00:00|Kunde GmbH|Gleiche Zeit", "Di, 10. Mrz 26|09:00:00|Muster Max|Morgen",
                         "Di, 10. Mrz 26|14:00:00|Kunde GmbH|Mittag", "Di, 10. Mrz 26|-----|Kunde GmbH|Aufgabe",
                         "Mi, 11. Mrz 26|08:00:00|Muster Max|Letzter Tag"}));
  EXPECT_EQ(manager.LastCount(), 5);
  EXPECT_EQ(changed.count(), 2) << "once more when the fill has ended";
  const QTreeWidgetItem* morgen = view.topLevelItem(1);
  EXPECT_EQ(morgen->data(0, Qt::UserRole).toInt(), person);
  EXPECT_EQ(morgen->data(0, Qt::UserRole + 1).toInt(),
            intOf(QStringLiteral("select TERMIN_UD from TERMIN where BETREFF = 'Morgen'")));
  EXPECT_TRUE(morgen->icon(0).isNull()) << "kind 3 has no picture";
  EXPECT_FALSE(view.topLevelItem(2)->icon(0).isNull());
  EXPECT_TRUE(console.isEmpty());
}

TEST_F(EngagingList, TheOverdueViewAndThePrintedListShowTheSameRows) {
  seedMarch();
  manager.ShowOverdue();
  ASSERT_TRUE(waitForFill());
  EXPECT_EQ(manager.SelectedView(), TEView::evOldEngaging);
  // Overdue means before today: one row of the 9th and four of the 10th. The 11th itself, the 12th
  // and the other user's row are left out.
  EXPECT_EQ(items().size(), 5) << items().join(u'\n').toStdString();
  EXPECT_EQ(items().first(), QStringLiteral("Mo, 9. Mrz 26|10:00:00|Kunde GmbH|Vortag"));

  // The printed list runs the kept condition as its own statement.
  data().hooks.appointmentListWhere = [this] { return manager.LastWhere(); };
  // The hook has to be set before this call, which builds the printed list from the condition the
  // manager kept.
  data().PreparePrintEngagingList();
  EXPECT_EQ(data().PRN_SQL_ENGAGING->CountAll(), 5);
}

TEST_F(EngagingList, ARefreshShowsTheViewAgainAtTheKeptPlace) {
  for (int day = 1; day <= 28; ++day)
    appointment(QStringLiteral("2026-02-%1").arg(day, 2, 10, QLatin1Char('0')).toLatin1().constData(), "10:00:00", 0, 1,
                user, "Februar", company);
  manager.setMonth(2);
  manager.setYear(2026);
  manager.ShowRange(manager.GetMonthRange());
  ASSERT_TRUE(waitForFill());
  ASSERT_EQ(manager.LastCount(), 28);
  // Too low for 28 rows, so the list has to scroll and its position can be tested.
  view.resize(300, 120);
  view.show();
  view.setCurrentItem(view.topLevelItem(20));
  manager.KeepPosition();
  // Moves away from the kept item, so that only the refresh can bring it back into sight.
  view.scrollToTop();

  // The latest time on the last day sorts to the end, so index 20 is still the same appointment
  // after the refresh.
  appointment("2026-02-28", "18:00:00", 0, 1, user, "Nachzügler", company);
  manager.Refresh();
  ASSERT_TRUE(waitForFill());
  EXPECT_EQ(manager.SelectedView(), TEView::evMonth);
  EXPECT_EQ(manager.LastCount(), 29);
  EXPECT_GT(view.verticalScrollBar()->value(), 0) << "scrolled back to the kept item";
  const QRect kept = view.visualItemRect(view.topLevelItem(20));
  EXPECT_TRUE(view.viewport()->rect().intersects(kept));
}

TEST_F(EngagingList, ALoadWhileAFillRunsKeepsOnlyTheNewRows) {
  execAsOtherUser(QStringLiteral("execute block as declare i integer = 0; begin while (i < 300) do begin "
                                 "insert into TERMIN (ADRESS_IDV, DATUM, USETIME, ART, INHABER, BETREFF) values "
                                 "(%1, '2026-03-10', 1, 1, %2, 'Viele'); i = i + 1; end end")
                      .arg(company)
                      .arg(user));
  appointment("2026-03-20", "08:00:00", 0, 1, user, "Einzeln", company);
  // With 10 rows a batch the 300 rows need 30 batches, so the second ShowRange comes long before
  // the first could be complete.
  manager.setFillBatchSize(10);
  manager.ShowRange({QDate(2026, 3, 10), QDate(2026, 3, 10)});
  manager.ShowRange({QDate(2026, 3, 20), QDate(2026, 3, 20)});
  ASSERT_TRUE(waitForFill());
  QTest::qWait(100);  // anything the first fill still had queued
  EXPECT_EQ(items(), QStringList{"Fr, 20. Mrz 26|08:00:00|Kunde GmbH|Einzeln"});
  // The manager's own rows must have been replaced as well, not just the items in the view.
  ASSERT_EQ(manager.Rows().size(), 1u);
  EXPECT_EQ(manager.LastCount(), 1);
}

TEST_F(EngagingList, StopRefreshEndsTheFillWhereItIs) {
  execAsOtherUser(QStringLiteral("execute block as declare i integer = 0; begin while (i < 400) do begin "
                                 "insert into TERMIN (ADRESS_IDV, DATUM, USETIME, ART, INHABER, BETREFF) values "
                                 "(%1, '2026-03-10', 1, 1, %2, 'Viele'); i = i + 1; end end")
                      .arg(company)
                      .arg(user));
  // The batch size decides the result below: the stop comes with the first batch, so 10 of the 400
  // rows remain.
  manager.setFillBatchSize(10);
  // Stopped as soon as the first items are in the list.
  QObject::connect(view.model(), &QAbstractItemModel::rowsInserted, &manager, [this] { manager.StopRefresh(); });
  manager.ShowRange({QDate(2026, 3, 10), QDate(2026, 3, 10)});
  ASSERT_TRUE(waitForFill());
  QTest::qWait(100);
  EXPECT_EQ(view.topLevelItemCount(), 10);
  EXPECT_EQ(manager.LastCount(), 10);
  EXPECT_EQ(manager.ProcessState(), TPState::psStopped);
}

TEST_F(EngagingList, ALoadThatCannotReachTheTenantSaysSoOnTheConsole) {
  manager.setConnectionParams([this] {
    // Takes over the working parameters and changes only the file, so the load fails because of
    // the database it names.
    db::ConnectionParams params = session().IBODatabase.params();
    params.database = tenantFolder() + QStringLiteral("/FEHLT.GDB");
    return params;
  });
  QSignalSpy changed(&manager, &TEngagingManaging::listChanged);
  manager.ShowRange(manager.GetTodayRange());
  ASSERT_TRUE(waitForFill());
  EXPECT_EQ(console, QStringList{"Termine konnten nicht geladen werden; Prüfe Serverkommunikation."});
  EXPECT_EQ(view.topLevelItemCount(), 0);
  // A failed load sends the same two signals as a good one, at its start and at its end.
  EXPECT_EQ(changed.count(), 2);
}

// --- Moving ---

TEST_F(EngagingList, MoveAppointmentSetsTheNewDate) {
  const int id = appointment("2026-03-10", "09:00:00", 0, 1, user, "Verlegen", company);
  EXPECT_TRUE(MoveAppointment(id, QDate(2026, 4, 2)));
  EXPECT_EQ(rowsOf(QStringLiteral("select DATUM from TERMIN where TERMIN_UD = %1").arg(id)), QStringList{"2026-04-02"});
}

TEST_F(EngagingList, MoveAppointmentOfADeletedRowFailsWithTheConsoleText) {
  const int id = appointment("2026-03-10", "09:00:00", 0, 1, user, "Weg", company);
  execAsOtherUser(QStringLiteral("delete from TERMIN where TERMIN_UD = %1").arg(id));
  QStringList shown;
  // Moving reports through the data module, so its console is caught here and not the manager's.
  data().consoleError = [&shown](const QString& text) { shown << text; };
  EXPECT_FALSE(MoveAppointment(id, QDate(2026, 4, 2)));
  EXPECT_EQ(shown, QStringList{"Termin konnte nicht geändert werden."});
}

TEST_F(EngagingList, MoveAppointmentThatAnotherUserHoldsFailsAndKeepsTheirChange) {
  const int id = appointment("2026-03-10", "09:00:00", 0, 1, user, "Streit", company);
  db::Connection other(session().IBODatabase.params());
  other.connect();
  // The transaction is left open after its update, so the row stays locked while MoveAppointment
  // tries to change it. It is declared after its connection and is therefore destroyed first.
  auto pending = std::make_unique<db::Transaction>(other);
  db::Statement(*pending, QStringLiteral("update TERMIN set DATUM = '2026-05-05' where TERMIN_UD = %1").arg(id))
      .execute();
  EXPECT_FALSE(MoveAppointment(id, QDate(2026, 4, 2)));
  // Only now does the other user's date become final; finding it in the row shows that the failed
  // move left nothing behind.
  pending->commit();
  EXPECT_EQ(rowsOf(QStringLiteral("select DATUM from TERMIN where TERMIN_UD = %1").arg(id)), QStringList{"2026-05-05"});
}

// --- Deleting ---

TEST_F(EngagingList, DeleteByKeysTakesTheShownRowsOnlyAndWritesNoContacts) {
  seedMarch();
  manager.ShowOverdue();
  ASSERT_TRUE(waitForFill());
  // The keys are read before the next row is added, like a user who decides on the list as it was
  // shown.
  const std::vector<int> keys = shownKeys();
  ASSERT_EQ(keys.size(), 5u);
  // Another user adds an overdue row after the list was shown.
  const int added = appointment("2026-03-01", "08:00:00", 0, 1, user, "Neu dazu", company);
  EXPECT_TRUE(DeleteAppointments(keys));
  // The added row of 1 March is overdue too and would go if the condition were run again; it stays
  // because its key was not passed.
  EXPECT_EQ(
      rowsOf(QStringLiteral("select TERMIN_UD from TERMIN where INHABER = %1 and DATUM < '2026-03-11'").arg(user)),
      QStringList{QString::number(added)});
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from KONTAKT")), 0);
}

TEST_F(EngagingList, DeleteByKeysIsAllOrNothing) {
  const int first = appointment("2026-03-01", "08:00:00", 0, 1, user, "Eins", company);
  const int held = appointment("2026-03-02", "08:00:00", 0, 1, user, "Zwei", company);
  db::Connection other(session().IBODatabase.params());
  other.connect();
  db::Transaction pending(other);
  // Locks the second of the two rows, so that the first could be deleted but the second cannot.
  db::Statement(pending, QStringLiteral("update TERMIN set BETREFF = 'Gesperrt' where TERMIN_UD = %1").arg(held))
      .execute();
  EXPECT_FALSE(DeleteAppointments({first, held}));
  pending.rollback();
  // Both rows must still be there, which means that the delete of the first was undone too.
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from TERMIN")), 2);
}

TEST_F(EngagingList, DeleteAppointmentsOfQueryTakesTheRowsOfItsQuery) {
  seedMarch();
  dataset::Dataset& query = *data().TMP_SQL_TERMIN;
  query.setSql(QStringLiteral("select TERMIN_UD from TERMIN where BETREFF starting with 'M'"));
  EXPECT_TRUE(DeleteAppointmentsOfQuery(query));
  EXPECT_FALSE(query.Active());
  // "Mittag" and "Morgen" match, which leaves 6 of the 8 seeded rows.
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from TERMIN where BETREFF starting with 'M'")), 0);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from TERMIN")), 6);
}

// --- Reminders through the database event, two users ---

TEST_F(EngagingList, AnAppointmentGivenByAnotherUserIsAReminderUntilItsOwnerSavedIt) {
  execAsOtherUser(QStringLiteral("insert into WORKER (NAME, VORNAME) values ('Berger', 'Bert')"));
  // Bert is the creator of both appointments, which is where the name at the end of the menu texts
  // comes from.
  const int bert = intOf(QStringLiteral("select max(MITARBEITER_ID) from WORKER"));
  // Goes back to the real date, since the appointments below are entered for the current day.
  manager.setToday([] { return QDate::currentDate(); });
  int alerts = 0;
  std::optional<std::vector<TEngaging>> assigned;
  QMenu menu;
  // Runs when the database event arrives and does the whole reminder path: it reads what others
  // assigned and rebuilds the menu from it. No result counts as an empty list.
  session().setNewAppointmentEventHandler([&] {
    ++alerts;
    assigned = manager.GetAssignedAppointments();
    manager.FillAppointmentMenu(&menu, assigned.value_or(std::vector<TEngaging>{}), {});
  });

  const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
  const int given = appointment(today.constData(), "14:30:00", 0, 1, user, "Angebot", company, bert, /*visited=*/1);
  // The event comes in through the event loop, so the test has to wait for it and cannot look at
  // once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return alerts == 1; }, 10000));
  ASSERT_TRUE(assigned.has_value());
  ASSERT_EQ(assigned->size(), 1u);
  EXPECT_EQ(assigned->front().TerminId, given);
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_TRUE(menu.isEnabled());
  EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("Heute um 14:30:00 - Angebot von Berger Bert"));
  // Each menu entry carries the appointment key and the address key, in that order.
  EXPECT_EQ(menu.actions().front()->data().toList(), (QVariantList{given, company}));

  // The owner opens it and saves it unchanged: it has been seen.
  ASSERT_TRUE(data().DoSql_Termin(-1, given));
  data().TERMIN->Edit();
  // Setting VISITED to 0 is what ends the reminder; afterwards only the second appointment is
  // reported.
  data().TERMIN->fieldByName(QStringLiteral("VISITED")).setValue(0);
  data().TERMIN->Post();

  // Has no time, so its menu text is just "Heute", without the "um" part.
  const int second = appointment(today.constData(), "00:00:00", 1, 2, user, "Anrufen", person, bert, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return alerts == 2; }, 10000));
  ASSERT_TRUE(assigned.has_value());
  ASSERT_EQ(assigned->size(), 1u);
  EXPECT_EQ(assigned->front().TerminId, second);
  EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("Heute - Anrufen von Berger Bert"));

  // Both seen: no reminders left, the menu is empty and disabled.
  ASSERT_TRUE(data().DoSql_Termin(-1, second));
  data().TERMIN->Edit();
  data().TERMIN->fieldByName(QStringLiteral("VISITED")).setValue(0);
  data().TERMIN->Post();
  // With nothing left to report the result is nullopt, not an empty list.
  EXPECT_FALSE(manager.GetAssignedAppointments().has_value());
  manager.FillAppointmentMenu(&menu, {}, {});
  EXPECT_FALSE(menu.isEnabled());
  EXPECT_TRUE(menu.actions().isEmpty());
}

}  // namespace
}  // namespace velmora::contacts
