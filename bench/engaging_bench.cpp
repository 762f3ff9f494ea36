// The appointment list of the main window (TEngagingManaging) on a
// generated tenant: the month view of a user with 10 000 appointments in
// that month, and the overdue view of another user with 100 000 past
// appointments. Each round runs from the call until the last item is in the
// (offscreen, shown) list view; beside it the longest time the main thread
// did not get back to its event loop during the round (a 1 ms timer records
// the gaps). Target: month view under 200 ms; the load never blocks the
// main thread.
//
//   bench_engaging <cache folder> [month appointments] [overdue appointments] [rows per turn]
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "contacts/appointments/engaging_managing.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace velmora;

namespace {

constexpr int kMonthUser = 1;  // the administrator of the generated tenant
constexpr int kOverdueUser = 2;
const QDate kMonth(2026, 3, 1);
const QDate kToday(2026, 6, 1);

// Appointments of one user spread over days from `first`, with times and
// kinds, by one block on the server.
void fillAppointments(db::Transaction& work, int user, const QDate& first, int days, int count) {
  db::Statement(work, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                     "insert into TERMIN (ADRESS_IDV, DATUM, UHRZEIT, USETIME, ART, INHABER, "
                                     "CREATOR, VISITED, BETREFF) values (1 + mod(:i, 50), dateadd(mod(:i, %2) day "
                                     "to date '%3'), dateadd(mod(:i, 600) minute to time '07:00:00'), mod(:i, 5) / 4, "
                                     "mod(:i, 6), %4, %4, 0, 'Termin ' || :i); i = i + 1; end end")
                          .arg(count)
                          .arg(days)
                          .arg(first.toString(Qt::ISODate))
                          .arg(user))
      .execute();
}

void fillTenant(db::Connection& connection, int monthCount, int overdueCount) {
  bench::fillAddresses(connection, 50);
  db::Transaction work(connection);
  db::Statement(work, QStringLiteral("insert into WORKER (NAME, VORNAME) values ('Zweiter', 'Nutzer')")).execute();
  fillAppointments(work, kMonthUser, kMonth, kMonth.daysInMonth(), monthCount);
  fillAppointments(work, kOverdueUser, QDate(2016, 1, 1), 3650, overdueCount);
  work.commit();
}

struct Round {
  double total = 0;
  double longestStall = 0;
  double call = 0;  // the load's own call, before the event loop runs again
  int items = 0;
};

// One load from its call until the fill has ended, with the longest gap of
// the main thread's event loop meanwhile (the call itself counted as one).
Round measure(contacts::TEngagingManaging& manager, QTreeWidget& view, const std::function<void()>& load) {
  Round round;
  QElapsedTimer timer, sinceTick;
  QTimer ticker;
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    round.longestStall = std::max(round.longestStall, bench::msSince(sinceTick));
    sinceTick.restart();
  });
  QEventLoop loop;
  const auto done = QObject::connect(&manager, &contacts::TEngagingManaging::listChanged, &loop, [&] {
    if (!manager.IsRunning()) loop.quit();
  });
  ticker.start();
  timer.start();
  sinceTick.start();
  load();
  round.call = bench::msSince(timer);
  if (manager.IsRunning()) loop.exec();
  round.total = bench::msSince(timer);
  round.longestStall = std::max(round.longestStall, bench::msSince(sinceTick));
  ticker.stop();
  QObject::disconnect(done);
  round.items = view.topLevelItemCount();
  return round;
}

bool report(const char* what, std::vector<Round> rounds, int expected) {
  std::vector<double> totals, stalls, calls;
  for (const Round& r : rounds) {
    if (r.items != expected) {
      std::fprintf(stderr, "%s: %d items in the list, expected %d\n", what, r.items, expected);
      return false;
    }
    totals.push_back(r.total);
    stalls.push_back(r.longestStall);
    calls.push_back(r.call);
  }
  const bench::Figures t = bench::figures(totals);
  const bench::Figures s = bench::figures(stalls);
  const bench::Figures c = bench::figures(calls);
  std::printf(
      "%s (%d items, %zu rounds): until the last item median %.1f ms, max %.1f ms; longest main-thread "
      "stall median %.1f ms, max %.1f ms; the call itself (it empties the list) median %.1f ms\n",
      what, expected, rounds.size(), t.median, t.max, s.median, s.max, c.median);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: bench_engaging <cache folder> [month appointments] [overdue appointments] [rows per turn]\n");
    return 2;
  }
  const int monthCount = argc > 2 ? std::atoi(argv[2]) : 10000;
  const int overdueCount = argc > 3 ? std::atoi(argv[3]) : 100000;
  const int batchSize = argc > 4 ? std::atoi(argv[4]) : 0;  // rows per turn; 0: the manager's own
  home.install();

  const QString cacheFolder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(cacheFolder);
  const QString cached =
      QDir(cacheFolder).filePath(QStringLiteral("engaging-%1-%2.fdb").arg(monthCount).arg(overdueCount));
  if (!bench::ensureTenant(cached, bench::benchAdministrator(),
                           [&](db::Connection& c) { fillTenant(c, monthCount, overdueCount); }))
    return 1;
  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logInAsAdministrator(session, cached)) return 1;

  QTreeWidget view;
  view.setColumnCount(5);
  view.resize(800, 600);
  view.show();
  contacts::TEngagingManaging manager;
  manager.setListView(&view);
  if (batchSize > 0) manager.setFillBatchSize(batchSize);
  manager.setToday([] { return kToday; });
  manager.consoleError = [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };

  std::vector<Round> month;
  manager.setUser(kMonthUser);
  manager.setMonth(kMonth.month());
  manager.setYear(kMonth.year());
  for (int i = 0; i < 11; ++i)
    month.push_back(measure(manager, view, [&] { manager.ShowRange(manager.GetMonthRange()); }));
  month.erase(month.begin());  // the first round also opens the pooled connection
  // The reading alone: the same loads without a list view.
  std::vector<Round> reading;
  manager.setListView(nullptr);
  for (int i = 0; i < 5; ++i) {
    Round r = measure(manager, view, [&] { manager.ShowRange(manager.GetMonthRange()); });
    r.items = manager.LastCount();
    reading.push_back(r);
  }
  manager.setListView(&view);
  std::vector<Round> overdue;
  manager.setUser(kOverdueUser);
  for (int i = 0; i < 3; ++i) overdue.push_back(measure(manager, view, [&] { manager.ShowOverdue(); }));
  const bool ok = report("month view", month, monthCount) &&
                  report("month rows read without a list view", reading, monthCount) &&
                  report("overdue view", overdue, overdueCount);
  std::printf("(target: month view < 200 ms; the main thread is never blocked by the load)\n");
  return ok ? 0 : 1;
}
