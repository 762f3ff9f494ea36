// The quick address search on a generated tenant of 1 000 000 addresses:
// opening the dialog (the first rows shown at once), the complete list read
// and ordered on a worker (and the longest pause of the main thread
// meanwhile), a jump typed while the list loads, jumping to a typed prefix
// in the complete list, and the tolerant search on a worker.
// The tenant is the one of bench_tdata, cached in the folder given.
//
//   bench_quicksearch <cache folder> [address count]
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "desk/quicksearch/qv_quicksearch.h"
#include "platform/db/connection.h"
#include "platform/grid/views/grid_model.h"
#include "platform/grid/views/grid_table_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace velmora;

namespace {

// Types the text's last character into the search field holding the rest.
double typeLast(desk::Tqv_quicksearch& dialog, const QString& text) {
  dialog.searchtxt->setText(text.chopped(1));
  QElapsedTimer timer;
  timer.start();
  dialog.searchtxtKeyPress(text.back());
  return bench::msSince(timer);
}

// Runs the main thread's events until the dialog's workers are done; the
// longest single pass tells how long the dialog was unresponsive.
struct Settled {
  double ms = 0;
  double longestPauseMs = 0;
};

Settled settle(desk::Tqv_quicksearch& dialog, const QElapsedTimer& since) {
  Settled settled;
  while (dialog.busy()) {
    QElapsedTimer pass;
    pass.start();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    settled.longestPauseMs = std::max(settled.longestPauseMs, bench::msSince(pass));
  }
  settled.ms = bench::msSince(since);
  return settled;
}

QString currentName(desk::Tqv_quicksearch& dialog) {
  const QModelIndex current = dialog.ViewFirma->tableView()->currentIndex();
  return current.sibling(current.row(), 0).data().toString();
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_quicksearch <cache folder> [address count]\n");
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 1000000;
  home.install();
  const QString cached = bench::ensureCountedAddressTenant(QString::fromLocal8Bit(argv[1]), count);
  if (cached.isEmpty()) return 1;
  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logInAsAdministrator(session, cached)) return 1;

  std::vector<double> opens, completes, pauses, pendingJumps;
  std::unique_ptr<desk::Tqv_quicksearch> dialog;
  const QString typedEarly = QStringLiteral("Firma %1").arg(count * 3 / 4);
  for (int round = 0; round < 3; ++round) {
    dialog.reset();
    QElapsedTimer timer;
    timer.start();
    dialog = std::make_unique<desk::Tqv_quicksearch>(*session.IBOTransaction());
    opens.push_back(bench::msSince(timer));
    if (dialog->shownRowCount() == 0) {
      std::fprintf(stderr, "no rows shown on opening\n");
      return 1;
    }
    // A jump typed at once, carried out when the complete list is there.
    typeLast(*dialog, typedEarly);
    const Settled settled = settle(*dialog, timer);
    completes.push_back(settled.ms);
    pauses.push_back(settled.longestPauseMs);
    if (!currentName(*dialog).startsWith(typedEarly, Qt::CaseInsensitive)) {
      std::fprintf(stderr, "the jump typed during the load went to %s\n", qPrintable(currentName(*dialog)));
      return 1;
    }
    pendingJumps.push_back(settled.ms);
  }
  if (dialog->shownRowCount() < count) {
    std::fprintf(stderr, "the list holds %d companies, not %d\n", dialog->shownRowCount(), count);
    return 1;
  }

  std::vector<double> jumps;
  for (int i = 0; i < 20; ++i) jumps.push_back(typeLast(*dialog, QStringLiteral("Firma %1").arg(i * 49999 % count)));

  dialog->tolerant->setChecked(true);
  dialog->tolerantClick();
  std::vector<double> searchCalls, searches, searchPauses;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer timer;
    timer.start();
    searchCalls.push_back(typeLast(*dialog, QStringLiteral("a %1").arg(123457 + i * 1111)));
    const Settled settled = settle(*dialog, timer);
    searches.push_back(settled.ms);
    searchPauses.push_back(settled.longestPauseMs);
    if (dialog->shownRowCount() == 0) {
      std::fprintf(stderr, "the tolerant search found nothing\n");
      return 1;
    }
  }

  const bench::Figures open = bench::figures(opens);
  const bench::Figures complete = bench::figures(completes);
  const bench::Figures pause = bench::figures(pauses);
  const bench::Figures jump = bench::figures(jumps);
  const bench::Figures call = bench::figures(searchCalls);
  const bench::Figures search = bench::figures(searches);
  const bench::Figures searchPause = bench::figures(searchPauses);
  std::printf("addresses %d: open (first rows shown) median %.0f ms, max %.0f ms\n", count, open.median, open.max);
  std::printf("  complete list shown (read and ordered on a worker) median %.0f ms, max %.0f ms;\n", complete.median,
              complete.max);
  std::printf("  longest main-thread pause meanwhile median %.0f ms, max %.0f ms;\n", pause.median, pause.max);
  std::printf("  a jump typed at once is made when the list is complete (%.0f ms median)\n",
              bench::figures(pendingJumps).median);
  std::printf("jump to a typed prefix x20: median %.1f ms, p95 %.1f ms\n", jump.median, jump.p95);
  std::printf(
      "tolerant search x5: key press returns in %.1f ms (max %.1f), hits shown after median %.0f ms, max %.0f ms;\n",
      call.median, call.max, search.median, search.max);
  std::printf("  longest main-thread pause meanwhile median %.0f ms, max %.0f ms\n", searchPause.median,
              searchPause.max);
  return 0;
}
