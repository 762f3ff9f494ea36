// Opening the central data module and moving it through 1 000 addresses by
// key, on a generated tenant of 1 000 000 addresses. The tenant is cached in
// the folder given on the command line, since building it takes a while.
//
//   bench_tdata <cache folder> [address count]
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "platform/dataset/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmora;

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_tdata <cache folder> [address count]\n");
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 1000000;
  home.install();

  const QString cached = bench::ensureCountedAddressTenant(QString::fromLocal8Bit(argv[1]), count);
  if (cached.isEmpty()) return 1;

  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logInAsAdministrator(session, cached)) return 1;

  QElapsedTimer timer;
  timer.start();
  database::TDATA data(session, subSystem);
  const double openMs = double(timer.nsecsElapsed()) / 1e6;

  QRandomGenerator random(7);
  std::vector<double> moves;
  for (int i = 0; i < 1000; ++i) {
    const int id = 1 + int(random.bounded(count));
    timer.restart();
    if (!data.GotoAdresse(id) || data.CurrentAdressId() != id) {
      std::fprintf(stderr, "address %d not found\n", id);
      return 1;
    }
    moves.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  double total = 0;
  for (double m : moves) total += m;
  const bench::Figures f = bench::figures(moves);
  std::printf("addresses %d: open TDATA %.1f ms; move by key x1000: total %.1f ms, median %.3f ms, p95 %.3f ms\n",
              count, openMs, total, f.median, f.p95);
  return 0;
}
