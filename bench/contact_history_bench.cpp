// Opening the contact history ("Kontakte") of an address with 5 000
// contacts, each with a formatted body of about 1 kB, through the opener
// the main window uses (ShowContacts): from the call until the form is shown
// with its first rows, for the first opening (the form is made) and for
// reopenings. Target: under 200 ms.
//
//   bench_contact_history <cache folder> [contacts]
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "contacts/contactform/frm_kontakt.h"
#include "contacts/contactform/show_contacts.h"
#include "contacts/docstore/velm_document.h"
#include "contacts/processmenu/process_management.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "database/strings/strings_data.h"
#include "platform/dataset/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmora;

namespace {

// count contacts of address 1 of several kinds and reasons, each with a
// formatted body, and three contact persons they were had with.
void fillHistory(db::Connection& connection, int count) {
  db::Transaction work(connection);
  for (int p = 0; p < 3; ++p)
    db::Statement(work,
                  QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME) values (1, 'Person', '%1')").arg(p))
        .execute();
  int person = 0;
  {
    db::Statement firstPerson(work, QStringLiteral("select min(AP_ID) from AP"));
    db::Cursor persons = firstPerson.openCursor();
    if (persons.fetch()) person = persons.value(0).toInt();
  }
  const char* kinds[] = {"Telefonat", "Besuch", "Brief", "Fax", "EMail", "Info", "Dokument(e)"};
  db::Statement insert(work, QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTDATUM, KONTAKTART, GRUND, "
                                            "ERGEBNIS, GESPROCHENMIT, KONTAKTINHALT, CREATED) values "
                                            "(1, ?, ?, ?, 'Erledigt', ?, ?, ?)"));
  QByteArray body = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Gespr\\'e4ch} mit dem Kunden:\\par ";
  while (body.size() < 1000) body += "Angebot besprochen, {\\i Lieferung} im n\\'e4chsten Monat, R\\'fcckruf.\\par ";
  body += "}";
  const QDate start(2020, 1, 1);
  for (int i = 0; i < count; ++i) {
    const QDate day = start.addDays(i % 2000);
    insert.setParam(0, day);
    insert.setParam(1, QString::fromLatin1(kinds[i % 7]));
    insert.setParam(2, QStringLiteral("Anlass %1").arg(i % 40));
    insert.setParam(3, QString::number(person + i % 3));
    insert.setParam(4, body);
    insert.setParam(5, day);
    insert.execute();
  }
  work.commit();
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_contact_history <cache folder> [contacts]\n");
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 5000;
  home.install();

  const QString cacheFolder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(cacheFolder);
  const QString cached = QDir(cacheFolder).filePath(QStringLiteral("history-%1.fdb").arg(count));
  if (!bench::ensureTenant(cached, bench::benchAdministrator(), [&](db::Connection& c) {
        bench::fillAddresses(c, 1);
        fillHistory(c, count);
      }))
    return 1;
  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logInAsAdministrator(session, cached)) return 1;
  database::TDATA data(session, subSystem);
  if (!data.GotoAdresse(1)) return 1;
  database::Tdb_STOREDPROC procedures(*session.IBOTransaction());
  database::TIBData strings;
  strings.setTransaction(session.IBOTransaction());
  QTemporaryDir wordDocs;
  contacts::DocumentStoreContext store;
  store.transaction = [&] { return session.IBOTransaction(); };
  store.procedures = [&] { return &procedures; };
  store.wordDocFolder = [&] { return QDir(wordDocs.path()).absolutePath() + QStringLiteral("/"); };
  contacts::TvelmDocument documents(store);
  documents.Start();
  contacts::TvmProcessManagement management;

  contacts::ContactFormContext context;
  context.data = &data;
  context.session = &session;
  context.procedures = &procedures;
  context.documents = &documents;
  context.strings = &strings;
  context.management = &management;
  contacts::ContactFormOpener opener(context, nullptr);

  std::vector<double> opens;
  QElapsedTimer timer;
  for (int round = 0; round < 11; ++round) {
    int rows = 0;
    QTimer::singleShot(0, [&] {
      // The event loop of the shown form runs: its first rows are on screen.
      rows = opener.form()->cxGrid1->topLevelItemCount();
      opens.push_back(bench::msSince(timer));
      opener.form()->close();
    });
    timer.restart();
    opener.ShowContacts(false);
    if (rows != count) {
      std::fprintf(stderr, "the history showed %d contacts, expected %d\n", rows, count);
      return 1;
    }
  }
  // The parts: reading the contacts into KONTAKT, and the grid built from it.
  std::vector<double> reads, loads;
  for (int round = 0; round < 10; ++round) {
    timer.restart();
    data.DoSql_Kontakt(1);
    int walked = 0;
    for (data.KONTAKT->First(); !data.KONTAKT->Eof(); data.KONTAKT->Next()) ++walked;
    reads.push_back(bench::msSince(timer));
    if (walked != count) return 1;
    timer.restart();
    opener.form()->LoadContacts();
    loads.push_back(bench::msSince(timer));
  }
  std::printf("of which: KONTAKT read and walked median %.1f ms; LoadContacts median %.1f ms\n",
              bench::figures(reads).median, bench::figures(loads).median);
  const double first = opens.front();
  opens.erase(opens.begin());
  const bench::Figures f = bench::figures(opens);
  std::printf(
      "contact history of %d contacts until the first rows show: first opening %.1f ms; "
      "reopening x10: median %.1f ms, p95 %.1f ms, max %.1f ms (target < 200 ms)\n",
      count, first, f.median, f.p95, f.max);
  return 0;
}
