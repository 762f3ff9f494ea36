// Saving a new company through the address card, on a copy of the generated
// tenant of the duplicate check's benchmarks (1 000 000 addresses by
// default, cached in the folder given on the command line): per save the
// card starts a new address (not timed), the company's name (one no stored
// address has), street, postcode and city of a generated address and the
// address type are entered, and Speichern1Click runs the whole save with its
// duplicate check (option DubScore 285, a record opened and closed for the
// check). Prints median and 95th percentile of the whole save and of its
// duplicate check. The question for a contact person is switched off; a
// duplicate dialog, should one come, is answered "keep" and counted.
//
//   bench_address_save <cache folder> [addresses] [saves]
#include "bench/address_tenant.h"
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "core/options/velm_options.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/addresscard/address_card.h"
#include "dupscan/testing/address_generator.h"
#include "platform/dataset/dataset.h"
#include "platform/text/cp1252.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmora;

namespace {

using bench::msSince;

void printFigures(const char* what, const std::vector<double>& ms) {
  const bench::Figures f = bench::figures(ms);
  std::printf("%-16s median %7.3f ms  p95 %7.3f ms  max %7.3f ms  (%zu)\n", what, f.median, f.p95, f.max, ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_address_save <cache folder> [addresses] [saves]\n");
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 1000000;
  const int saves = argc > 3 ? std::atoi(argv[3]) : 200;
  home.install();

  const std::vector<dupscan::TDubFields> addresses = bench::generatedAddresses(count);
  const QString cached = bench::ensureAddressTenant(QString::fromLocal8Bit(argv[1]), addresses);
  if (cached.isEmpty()) return 1;
  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logIn(session, cached, QStringLiteral(", Bench"), QStringLiteral("bench"))) return 1;
  core::TvelmOptions& options = subSystem.InternalOptions();
  options.AskIfAPNew = false;
  options.DubScore = 285;
  database::TDATA data(session, subSystem);
  data.ActivateDatasets(true);
  desk::TAddressCard card(data, session, options);

  std::vector<double> checks;
  auto check = card.saving().duplicateCheck;
  card.saving().duplicateCheck = [&](const QString& connectString, const desk::DuplicateQuery& query, int dubScore) {
    QElapsedTimer timer;
    timer.start();
    const unsigned char result = check(connectString, query, dubScore);
    checks.push_back(msSince(timer));
    return result;
  };

  dupscan::testing::AddressGenerator generator(11);
  std::vector<double> wholeSaves;
  int dialogs = 0, saved = 0;
  for (int i = 0; i < saves; ++i) {
    const dupscan::TDubFields typed = generator.variant(addresses[std::size_t(i) * 4999 % addresses.size()]);
    card.newAddress();
    dataset::Dataset& adresse = *data.ADRESSE;
    adresse.fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("Neukunde %1 Testlauf").arg(i));
    adresse.fieldByName(QStringLiteral("STRASSE")).setValue(text::fromCp1252(typed.ValStr));
    adresse.fieldByName(QStringLiteral("PLZ")).setValue(text::fromCp1252(typed.ValPLZ));
    adresse.fieldByName(QStringLiteral("ORT")).setValue(text::fromCp1252(typed.ValOrt));
    adresse.fieldByName(QStringLiteral("ADRART")).setValue(QStringLiteral("Kunde"));
    QTimer::singleShot(0, [&dialogs] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || dialog->objectName() != QStringLiteral("TDubDlg")) return;
      ++dialogs;
      dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    QElapsedTimer timer;
    timer.start();
    card.saveAddress();
    wholeSaves.push_back(msSince(timer));
    if (card.isBrowsing()) ++saved;
    QCoreApplication::processEvents();
  }
  std::printf("addresses %d, %d saves (%d saved, %d duplicate dialogs)\n", count, saves, saved, dialogs);
  printFigures("whole save", wholeSaves);
  printFigures("duplicate check", checks);
  return saved == saves ? 0 : 1;
}
