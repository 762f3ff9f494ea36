// The caller lookup of the telephony service on a generated tenant of
// 1 000 000 addresses with two numbers each in the phone-number index (the
// phone "030<n>" and the mobile "0171<n, seven digits>" of address n): 1 000
// callers of random addresses, half by phone and half by mobile, in the
// international form "+49 ..." as a caller id gives them. The tenant is
// cached in the folder given on the command line.
//
//   bench_caller_lookup <cache folder> [callers] [checked callers]
//
// Prints median, 95th percentile and maximum of FindCaller (Mode 0,
// threshold 2) through a logged-in session, the candidates per lookup, and
// then compares the candidates of the first callers with the LIKE loop over
// the whole index (that loop scans the table at every query, so only a
// sample is checked); the bench fails when one differs.
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "desk/telephony/caller_digits.h"
#include "desk/telephony/tapi_services.h"
#include "desk/telephony/testing/like_loop_lookup.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmora;

namespace {

constexpr int addressCount = 1000000;

// Two index rows per address, written on the server in one block.
void fillPhoneIndex(db::Connection& connection) {
  bench::fillAddresses(connection, addressCount);
  db::Transaction transaction(connection);
  db::Statement(transaction, QStringLiteral("insert into OBJLINKZ (OBJZID, LINK1_ID, LINK2_ID, WERT) "
                                            "select 2, ADRESS_ID, -1, '030' || ADRESS_ID from ADRESSE"))
      .execute();
  db::Statement(transaction, QStringLiteral("insert into OBJLINKZ (OBJZID, LINK1_ID, LINK2_ID, WERT) "
                                            "select 4, ADRESS_ID, -1, '0171' || lpad(ADRESS_ID, 7, '0') from ADRESSE"))
      .execute();
  transaction.commit();
}

QString callerOf(int adressId, bool mobile) {
  if (mobile) return QStringLiteral("+49 171 ") + QStringLiteral("%1").arg(adressId, 7, 10, QLatin1Char('0'));
  return QStringLiteral("+49 30 %1").arg(adressId);
}

desk::testing::IndexKeys keysOf(const desk::TPersonsResult& persons) {
  desk::testing::IndexKeys keys;
  for (const desk::TCollectionPerson& p : persons) keys.append({p.ObjLinkZ, p.Link1Id, p.Link2Id});
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_caller_lookup <cache folder> [callers] [checked callers]\n");
    return 2;
  }
  const int callers = argc > 2 ? std::atoi(argv[2]) : 1000;
  const int checked = argc > 3 ? std::atoi(argv[3]) : 10;
  home.install();

  const QString cached =
      QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("callers-%1.fdb").arg(addressCount));
  if (!bench::ensureTenant(cached, bench::benchAdministrator(), fillPhoneIndex)) return 1;
  // A tenant cached by an older build gets the reversed-digits index.
  if (!bench::runUpdateScript(cached, QStringLiteral("System/updateObjlinkzReversedIndex.sql"))) return 1;

  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logInAsAdministrator(session, cached)) return 1;
  database::Tdb_STOREDPROC procedures([&session] { return session.IBOTransaction(); });

  desk::TTapiServices::Context context;
  context.transaction = [&session] { return session.IBOTransaction(); };
  context.procedures = [&procedures] { return &procedures; };
  context.tolerantMatch = [] { return true; };
  desk::TTapiServices service(context);
  service.Start();
  service.UseOutPut = true;
  service.ClearOutput = true;

  QRandomGenerator random(22);
  std::vector<QString> numbers;
  for (int i = 0; i < callers; ++i) numbers.push_back(callerOf(1 + int(random.bounded(addressCount)), i % 2 == 1));

  std::vector<double> times;
  double candidates = 0;
  QElapsedTimer timer;
  for (const QString& number : numbers) {
    timer.start();
    service.DurchlaufZ = 0;
    service.LastRecCount = 0;
    service.FindCaller(number, 2, 0);
    times.push_back(bench::msSince(timer));
    candidates += double(service.OutPutPersons()->size());
  }
  const bench::Figures f = bench::figures(times);
  std::printf(
      "caller lookup, %d addresses, 2 numbers each, %d callers: median %.3f ms, p95 %.3f ms, max %.3f ms, "
      "%.2f candidates per lookup\n",
      addressCount, callers, f.median, f.p95, f.max, candidates / double(callers));

  int differing = 0;
  std::vector<double> likeTimes;
  for (int i = 0; i < checked && i < callers; ++i) {
    service.FindCaller(numbers[size_t(i)], 2, 0);
    timer.start();
    const desk::testing::IndexKeys reference = desk::testing::likeLoopLookup(
        *session.IBOTransaction(), desk::callerDigits(numbers[size_t(i)]), 2, 0, true, true);
    likeTimes.push_back(bench::msSince(timer));
    if (keysOf(*service.OutPutPersons()) != reference) {
      std::fprintf(stderr, "caller %s: candidates differ from the LIKE loop\n", qPrintable(numbers[size_t(i)]));
      ++differing;
    }
  }
  const bench::Figures like = bench::figures(likeTimes);
  std::printf("LIKE loop on %d of them: median %.1f ms; candidates equal in %d of %d\n", int(likeTimes.size()),
              like.median, int(likeTimes.size()) - differing, int(likeTimes.size()));
  return differing == 0 ? 0 : 1;
}
