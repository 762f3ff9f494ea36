// The quick address search on a generated tenant of 1 000 000 addresses:
// opening the dialog (every company read and sorted by name), jumping to a
// typed prefix in the sorted list, and the tolerant search on the server.
// The tenant is the one of bench_tdata, cached in the folder given.
//
//   bench_quicksearch <cache folder> [address count]
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "desk/quicksearch/quick_search_queries.h"
#include "desk/quicksearch/qv_quicksearch.h"
#include "platform/db/connection.h"
#include "platform/grid/views/grid_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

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
  const QString cacheFolder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(cacheFolder);
  const QString cached = QDir(cacheFolder).filePath(QStringLiteral("tdata-%1.fdb").arg(count));
  if (!bench::ensureTenant(cached, bench::benchAdministrator(),
                           [&](db::Connection& c) { bench::fillAddresses(c, count); }))
    return 1;
  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logInAsAdministrator(session, cached)) return 1;

  std::vector<double> opens;
  std::unique_ptr<desk::Tqv_quicksearch> dialog;
  for (int round = 0; round < 3; ++round) {
    dialog.reset();
    QElapsedTimer timer;
    timer.start();
    dialog = std::make_unique<desk::Tqv_quicksearch>(*session.IBOTransaction());
    opens.push_back(bench::msSince(timer));
  }
  if (dialog->shownRowCount() < count) {
    std::fprintf(stderr, "the list holds %d companies, not %d\n", dialog->shownRowCount(), count);
    return 1;
  }

  // Where the opening's time goes: reading the rows, and the grid's sort.
  QElapsedTimer part;
  part.start();
  const std::shared_ptr<grid::MemTable> companies = desk::loadQuickSearchCompanies(*session.IBOTransaction());
  const double readMs = bench::msSince(part);
  part.restart();
  grid::GridModel model;
  model.setTable(companies);
  grid::TableViewDefinition view = grid::defaultViewOf(*companies);
  view.sort = {{companies->columnIndex(u"FIRMABEZ"), Qt::AscendingOrder}};
  model.setView(view);
  const double sortMs = bench::msSince(part);

  std::vector<double> jumps;
  for (int i = 0; i < 20; ++i) jumps.push_back(typeLast(*dialog, QStringLiteral("Firma %1").arg(i * 49999 % count)));

  dialog->tolerant->setChecked(true);
  dialog->tolerantClick();
  std::vector<double> searches;
  for (int i = 0; i < 5; ++i) {
    searches.push_back(typeLast(*dialog, QStringLiteral("a %1").arg(123457 + i * 1111)));
    if (dialog->shownRowCount() == 0) {
      std::fprintf(stderr, "the tolerant search found nothing\n");
      return 1;
    }
  }

  const bench::Figures open = bench::figures(opens);
  const bench::Figures jump = bench::figures(jumps);
  const bench::Figures search = bench::figures(searches);
  std::printf("addresses %d: open (read and sort every company) median %.0f ms, max %.0f ms\n", count, open.median,
              open.max);
  std::printf("  of it: reading the rows %.0f ms, the grid's sort by name %.0f ms\n", readMs, sortMs);
  std::printf("jump to a typed prefix x20: median %.1f ms, p95 %.1f ms\n", jump.median, jump.p95);
  std::printf("tolerant search x5: median %.0f ms, max %.0f ms\n", search.median, search.max);
  return 0;
}
