// Moving the address card through 1 000 random addresses of a generated
// tenant of 100 000 addresses, first without data-field groups, then with
// ten groups of twenty fields shown (each address holds one value in every
// group). A move is what the user waits for: the card's refresh with the
// groups' values, and the events it leaves. The tenant is cached in the
// folder given on the command line.
//
// The machine is shared, so the load may change between the two runs; the
// bench then compares once more in alternating blocks of 100 moves, with
// the groups shown and with every group hidden and the data-field part's
// reload switched off, so that both see the same load.
//
//   bench_datafields <cache folder> [address count]
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/desktopsession/program_desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace velmora;

namespace {

constexpr int kGroups = 10;
constexpr int kFieldsPerGroup = 20;
constexpr int kMoves = 1000;

// Ten groups of twenty definitions (ids 1 to 200) of the usual kinds, and
// per address one text value in every group.
void fillDataFields(db::Connection& connection, int count) {
  db::Transaction transaction(connection);
  db::Statement(
      transaction,
      QStringLiteral("execute block as declare g integer = 0; declare f integer; declare kind integer; begin "
                     "while (g < %1) do begin "
                     "  insert into STRINGS (OBJECT, ID, STR1) values (23, -1, 'Gruppe ' || lpad(:g, 2, '0')); f = 0; "
                     "  while (f < %2) do begin "
                     "    kind = case when f < 12 then 1 when f < 14 then 3 when f < 16 then 4 when f < 18 then 2 "
                     "                when f = 18 then 5 else 7 end; "
                     "    insert into EIGENSCHAFT (EIGENSCHAFT_ID, EIGENSCHAFT_NAME, BESCHREIBUNG, EART, GRUPPE, "
                     "DROPDWN, PUBLICFLD) "
                     "      values (:g * %2 + :f + 1, 'Feld ' || lpad(:f, 2, '0'), 'Beschreibung', :kind, "
                     "              'Gruppe ' || lpad(:g, 2, '0'), 1, 1); "
                     "    if (kind in (2, 5)) then begin "
                     "      insert into EVALUE (EIGENSCHAFT_ID, WERT) values (:g * %2 + :f + 1, 'eins'); "
                     "      insert into EVALUE (EIGENSCHAFT_ID, WERT) values (:g * %2 + :f + 1, 'zwei'); end "
                     "    f = f + 1; end "
                     "  g = g + 1; end end")
          .arg(kGroups)
          .arg(kFieldsPerGroup))
      .execute();
  db::Statement(transaction, QStringLiteral("SET GENERATOR EIGENSCHAFT_GEN TO %1").arg(kGroups * kFieldsPerGroup))
      .execute();
  db::Statement(
      transaction,
      QStringLiteral("execute block as declare i integer = 1; declare g integer; begin while (i <= %1) do begin g = 0; "
                     "  while (g < %2) do begin "
                     "    insert into FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE, FTYPE, FSERIE) "
                     "      values (:g * %3 + mod(:i, 12) + 1, :i, 'Wert ' || :i, 0, 0); "
                     "    insert into VADREIG (ADRESS_ID, EIGENSCHAFT_ID, WERT, GRUPPE) "
                     "      values (:i, :g * %3 + mod(:i, 12) + 1, 'Wert ' || :i, 'Gruppe ' || lpad(:g, 2, '0')); "
                     "    g = g + 1; end "
                     "  i = i + 1; end end")
          .arg(count)
          .arg(kGroups)
          .arg(kFieldsPerGroup))
      .execute();
  transaction.commit();
}

struct Moves {
  std::vector<double> ms;
  std::vector<double> refreshMs;  // the card's refresh without the painting that follows
  double total() const {
    double sum = 0;
    for (double m : ms) sum += m;
    return sum;
  }
};

// Moves to `moveCount` random addresses; false when one is missing.
bool move(database::TDATA& data, int count, unsigned seed, Moves& moves, int moveCount = kMoves) {
  QRandomGenerator random(seed);
  QElapsedTimer timer;
  for (int i = 0; i < moveCount; ++i) {
    const int id = 1 + int(random.bounded(count));
    timer.start();
    if (!data.GotoAdresse(id)) {
      std::fprintf(stderr, "address %d not found\n", id);
      return false;
    }
    moves.refreshMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    QApplication::processEvents();
    moves.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  return true;
}

void print(const char* what, const Moves& moves) {
  std::printf("%-24s total %8.1f ms, mean %.3f ms, median %.3f ms, p95 %.3f ms (refresh median %.3f ms)\n", what,
              moves.total(), moves.total() / double(moves.ms.size()), bench::figures(moves.ms).median,
              bench::figures(moves.ms).p95, bench::figures(moves.refreshMs).median);
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_datafields <cache folder> [address count]\n");
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
  home.install();
  const QString cacheFolder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(cacheFolder);
  const QString cached = QDir(cacheFolder).filePath(QStringLiteral("datafields-%1.fdb").arg(count));
  if (!bench::ensureTenant(cached, bench::benchAdministrator(), [&](db::Connection& c) {
        bench::fillAddresses(c, count);
        fillDataFields(c, count);
      }))
    return 1;

  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logInAsAdministrator(session, cached)) return 1;
  auto data = std::make_unique<database::TDATA>(session, subSystem);
  data->ActivateDatasets(true);
  database::Tdb_STOREDPROC procedures(*session.IBOTransaction());
  auto desktop = std::make_unique<desk::ProgramDesktopSession>(session, *data, subSystem);
  auto window = std::make_unique<desk::Tfrm_kdr1>(*desktop);
  auto card = std::make_unique<desk::TAddressCard>(*data, session, subSystem.InternalOptions());
  card->attachTo(*window);
  desktop->attachWindow(*window);
  window->resize(1400, 900);
  window->show();

  Moves warmUp, without, with;
  if (!move(*data, count, 3, warmUp) || !move(*data, count, 11, without)) return 1;
  auto* dataFields = new desk::TDataFieldDesk(*window, *card, *data, session, desktop->userRights(),
                                              subSystem.InternalOptions().StdLangCollate);
  dataFields->InitGroups();
  dataFields->AlleGruppenanzeigen1Click();
  if (!move(*data, count, 13, with)) return 1;

  // Alternating blocks: the groups shown, then hidden with the card's
  // data-field reload switched off (as without the data-field part).
  constexpr int kBlock = 100;
  Moves blocksWith, blocksWithout;
  const std::function<void()> reload = card->addressShown;
  for (int block = 0; block < kMoves / kBlock; ++block) {
    if (!move(*data, count, 100 + unsigned(block), blocksWith, kBlock)) return 1;
    dataFields->AlleGruppenausblenden1Click();
    card->addressShown = nullptr;
    if (!move(*data, count, 200 + unsigned(block), blocksWithout, kBlock)) return 1;
    card->addressShown = reload;
    dataFields->AlleGruppenanzeigen1Click();
  }

  std::printf("addresses %d, %d groups of %d fields, %d moves each\n", count, kGroups, kFieldsPerGroup, kMoves);
  print("without data fields:", without);
  print("with 10 groups shown:", with);
  const double added = (with.total() - without.total()) / double(kMoves);
  std::printf("groups add %.3f ms per move (mean), ratio %.2f; target: less than 2 ms\n", added,
              with.total() / without.total());
  print("alternating, without:", blocksWithout);
  print("alternating, with:", blocksWith);
  std::printf("alternating: groups add %.3f ms per move (mean), %.3f ms (median), refresh %.3f ms (median)\n",
              (blocksWith.total() - blocksWithout.total()) / double(blocksWith.ms.size()),
              bench::figures(blocksWith.ms).median - bench::figures(blocksWithout.ms).median,
              bench::figures(blocksWith.refreshMs).median - bench::figures(blocksWithout.refreshMs).median);
  card.reset();
  window.reset();
  desktop.reset();
  data.reset();
  return 0;
}
