// The document store: storing 1 000 files of 100 kB through TvelmDocument
// and writing them back to disk, then listing the 200 documents of one
// address, as the contact form lists a contact's documents and the
// documents of the whole address. Lists must read no contents: the bench
// checks every listed row and sets the list beside a query that reads them.
//
//   bench_document_store <cache folder> [documents] [size in kB]
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "contacts/docstore/velm_document.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmora;

namespace {

QByteArray randomBytes(QRandomGenerator& random, int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void print(const char* what, const std::vector<double>& times) {
  double total = 0;
  for (double t : times) total += t;
  const bench::Figures f = bench::figures(times);
  std::printf("%-44s total %9.1f ms, median %7.3f ms, p95 %7.3f ms, max %7.3f ms\n", what, total, f.median, f.p95,
              f.max);
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_document_store <cache folder> [documents] [size in kB]\n");
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
  const int size = (argc > 3 ? std::atoi(argv[3]) : 100) * 1024;
  constexpr int kListed = 200;  // documents of the listed address
  home.install();

  const QString cacheFolder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(cacheFolder);
  const QString cached = QDir(cacheFolder).filePath(QStringLiteral("documents-base.fdb"));
  if (!bench::ensureTenant(cached, bench::benchAdministrator(), [](db::Connection& c) { bench::fillAddresses(c, 2); }))
    return 1;
  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logInAsAdministrator(session, cached)) return 1;
  database::Tdb_STOREDPROC procedures(*session.IBOTransaction());

  QTemporaryDir files;
  QTemporaryDir wordDocs;
  contacts::DocumentStoreContext context;
  context.transaction = [&] { return session.IBOTransaction(); };
  context.procedures = [&] { return &procedures; };
  context.wordDocFolder = [&] { return QDir(wordDocs.path()).absolutePath() + QStringLiteral("/"); };
  contacts::TvelmDocument store(context);
  store.Start();

  // The documents: the first 200 belong to one contact of address 1, the
  // others to contacts of address 2.
  db::Statement(*session.IBOTransaction(),
                QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND) values (1, 'Dokument(e)', 'Bench')"))
      .execute();
  db::Statement(*session.IBOTransaction(),
                QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND) values (2, 'Dokument(e)', 'Bench')"))
      .execute();
  db::Statement firstContact(*session.IBOTransaction(), QStringLiteral("select min(KONTAKT_ID) from KONTAKT"));
  db::Cursor first = firstContact.openCursor();
  if (!first.fetch()) return 1;
  const int listedContact = first.value(0).toInt();
  QRandomGenerator random(11);
  std::vector<QString> paths;
  std::vector<QByteArray> contents;
  for (int i = 0; i < count; ++i) {
    contents.push_back(randomBytes(random, size));
    paths.push_back(files.filePath(QStringLiteral("dokument%1.pdf").arg(i)));
    if (!writeFile(paths.back(), contents.back())) return 1;
  }

  std::vector<double> stores, reads;
  std::vector<int> ids;
  QElapsedTimer timer;
  for (int i = 0; i < count; ++i) {
    store.ID2 = i < kListed ? listedContact : listedContact + 1;
    store.ID3 = i < kListed ? 1 : 2;
    store.Descr = QStringLiteral("Dokument %1").arg(i);
    timer.restart();
    if (!store.AddFromFile(paths[std::size_t(i)])) {
      std::fprintf(stderr, "document %d not stored\n", i);
      return 1;
    }
    stores.push_back(bench::msSince(timer));
    ids.push_back(store.DOCID);
  }
  for (int i = 0; i < count; ++i) {
    const QString back = files.filePath(QStringLiteral("zurueck%1.pdf").arg(i));
    timer.restart();
    if (!store.SaveToFile(ids[std::size_t(i)], back)) {
      std::fprintf(stderr, "document %d not read back\n", i);
      return 1;
    }
    reads.push_back(bench::msSince(timer));
    if (readFile(back) != contents[std::size_t(i)]) {
      std::fprintf(stderr, "document %d differs after the round trip\n", i);
      return 1;
    }
    QFile::remove(back);
  }
  std::printf("%d documents of %d kB\n", count, size / 1024);
  print("store (AddFromFile)", stores);
  print("read back (SaveToFile)", reads);

  // Lists: a contact's documents through the store, and the address's
  // documents by the form's join; beside them the same rows with contents.
  QTreeWidget view;
  store.ListView = &view;
  std::vector<double> lists, addressLists, withContents;
  for (int round = 0; round < 20; ++round) {
    view.clear();
    timer.restart();
    store.ListDocumentsOf(listedContact);
    lists.push_back(bench::msSince(timer));
    if (view.topLevelItemCount() != kListed) {
      std::fprintf(stderr, "listed %d documents, expected %d\n", view.topLevelItemCount(), kListed);
      return 1;
    }
    for (int i = 0; i < view.topLevelItemCount(); ++i)
      if (view.topLevelItem(i)->data(0, Qt::UserRole).value<contacts::TvelmDocumentInfo>().ContentRead) {
        std::fprintf(stderr, "the list read the content of a document\n");
        return 1;
      }

    timer.restart();
    db::Statement address(*session.IBOTransaction(),
                          QStringLiteral("select E.DOCID, E.DESCR, E.ID2 from VELMDOCS E left outer join KONTAKT K on "
                                         "(K.KONTAKT_ID = E.ID2) where E.ID2 > 0 and K.ADRESS_ID = ? order by E.ID2"));
    address.setParam(0, 1);
    int rows = 0;
    for (db::Cursor cursor = address.openCursor(); cursor.fetch();) ++rows;
    addressLists.push_back(bench::msSince(timer));
    if (rows != kListed) return 1;

    timer.restart();
    db::Statement withContent(*session.IBOTransaction(),
                              QStringLiteral("select DOCID, DESCR, CONTENT from VELMDOCS where ID2 = ?"));
    withContent.setParam(0, listedContact);
    qint64 bytes = 0;
    for (db::Cursor cursor = withContent.openCursor(); cursor.fetch();) bytes += cursor.value(2).toBytes().size();
    withContents.push_back(bench::msSince(timer));
    if (bytes != qint64(kListed) * size) return 1;
  }
  std::printf("listing the %d documents of one address, 20 rounds\n", kListed);
  print("contact's documents (ListDocumentsOf)", lists);
  print("address documents (join of the form)", addressLists);
  print("the same rows with their contents", withContents);
  const double ratio = bench::figures(withContents).median / bench::figures(lists).median;
  std::printf("reading the contents takes %.1f times as long as the list\n", ratio);
  return 0;
}
