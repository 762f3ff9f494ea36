// The in-memory table under the address-list grid, on a generated list of
// 100 000 rows with 15 columns: ten address columns read row by row and
// five data-field columns merged by ADRESS_ID (a tenth of the addresses in
// the list twice, a third of the values missing). Measures, for three runs,
// the time until the first 300 rows are in the grid's model and until the
// complete list is, sorting the model by a text and by a date column, and
// the heap the loaded table takes per row (mallinfo2 before and after).
#include "bench_figures.h"
#include "platform/grid/memtable/batch_loader.h"
#include "platform/grid/memtable/column_merge.h"
#include "platform/grid/views/grid_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <thread>

#include <malloc.h>

namespace {

using namespace velmora::grid;

const char* const kStreets[] = {"Hauptstraße", "Bahnhofstraße", "Am Markt", "Lindenweg", "Schulstraße", "Gartenweg"};
const char* const kCities[] = {"Köln", "Berlin", "München", "Hamburg", "Düsseldorf", "Aachen", "Münster", "Essen"};
const char* const kNames[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker"};
const char* const kFirst[] = {"Anna", "Peter", "Jürgen", "Sabine", "Thomas", "Ute", "Klaus", "Petra"};
const char* const kBranches[] = {"Handel", "Handwerk", "Dienstleistung", "Industrie", "Verwaltung"};

std::vector<ColumnSpec> listColumns() {
  return {{QStringLiteral("ADRESS_ID"), {}, ColumnKind::Integer},
          {QStringLiteral("FIRMA"), {}, ColumnKind::Text},
          {QStringLiteral("FIRMA2"), {}, ColumnKind::Text},
          {QStringLiteral("NAME"), {}, ColumnKind::Text},
          {QStringLiteral("VORNAME"), {}, ColumnKind::Text},
          {QStringLiteral("STRASSE"), {}, ColumnKind::Text},
          {QStringLiteral("PLZ"), {}, ColumnKind::Text},
          {QStringLiteral("ORT"), {}, ColumnKind::Text},
          {QStringLiteral("TELEFON"), {}, ColumnKind::Text},
          {QStringLiteral("ERSTKONTAKT"), {}, ColumnKind::Date},
          {QStringLiteral("Branche1"), {}, ColumnKind::Text, 0, 1},
          {QStringLiteral("Kennung2"), {}, ColumnKind::Text, 0, 2},
          {QStringLiteral("Notiz3"), {}, ColumnKind::Text, 0, 3},
          {QStringLiteral("Umsatz4"), {}, ColumnKind::Currency, 0, 4},
          {QStringLiteral("Besuch5"), {}, ColumnKind::Date, 0, 5}};
}

// The list's rows: address ids with every tenth address twice.
std::vector<std::int64_t> listIds(int rows) {
  std::vector<std::int64_t> ids;
  ids.reserve(static_cast<std::size_t>(rows));
  for (std::int64_t id = 1; static_cast<int>(ids.size()) < rows; ++id) {
    ids.push_back(id);
    if (id % 10 == 0 && static_cast<int>(ids.size()) < rows) ids.push_back(id);
  }
  return ids;
}

void fillAddress(MemTable& table, int row, std::int64_t id) {
  // splitmix64: cheap, so that the generator does not weigh in the figures.
  std::uint64_t state = static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull;
  auto random = [&state] {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<unsigned>((z ^ (z >> 31)) >> 16);
  };
  auto pick = [&random](const auto& list) { return QString::fromUtf8(list[random() % std::size(list)]); };
  table.setInteger(row, 0, id);
  table.setText(
      row, 1,
      QString(pick(kNames) + QStringLiteral(" ") + pick(kBranches) + QStringLiteral(" GmbH ") + QString::number(id)));
  if (id % 3 == 0) table.setText(row, 2, QString(QStringLiteral("Niederlassung ") + pick(kCities)));
  table.setText(row, 3, pick(kNames));
  table.setText(row, 4, pick(kFirst));
  table.setText(row, 5, QString(pick(kStreets) + u' ' + QString::number(random() % 200 + 1)));
  table.setText(row, 6, QString::number(10000 + random() % 89999));
  table.setText(row, 7, pick(kCities));
  table.setText(row, 8, QString(QStringLiteral("0221 ") + QString::number(100000 + random() % 899999)));
  table.setDate(row, 9, QDate(2000, 1, 1).addDays(random() % 9000));
}

// The values of one data field, as the database gives them: text, keyed by
// address, a third of the addresses without one.
std::vector<KeyedValue> dataFieldValues(int field, std::int64_t addresses) {
  std::vector<KeyedValue> values;
  for (std::int64_t id = 1; id <= addresses; ++id) {
    if ((id + field) % 3 == 0) continue;
    QString value;
    switch (field) {
      case 0: value = QString::fromUtf8(kBranches[id % 5]); break;
      case 1: value = QStringLiteral("K-") + QString::number(id * 7 % 100000); break;
      case 2: value = QStringLiteral("Rückruf erbeten"); break;
      case 3: value = QString::number(id % 5000) + QStringLiteral(",50"); break;
      default: value = QDate(2024, 1, 1).addDays(id % 365).toString(QStringLiteral("dd.MM.yyyy")); break;
    }
    values.push_back({id, value});
  }
  return values;
}

struct Run {
  double firstRows = 0, complete = 0, sortText = 0, sortDate = 0, bytesPerRow = 0;
};

Run runOnce(int rows) {
  Run run;
  const std::vector<std::int64_t> ids = listIds(rows);
  std::vector<std::vector<KeyedValue>> fields;
  for (int f = 0; f < 5; ++f) fields.push_back(dataFieldValues(f, ids.back()));

  GridModel model;
  QElapsedTimer timer;
  timer.start();
  std::size_t next = 0;
  BatchLoadCallbacks callbacks;
  callbacks.readRow = [&](MemTable& table) {
    if (next >= ids.size()) return false;
    fillAddress(table, table.appendRow(), ids[next++]);
    return true;
  };
  callbacks.mergeColumns = [&](MemTable& table) {
    for (int f = 0; f < 5; ++f) mergeColumnByKey(table, 0, 10 + f, fields[static_cast<std::size_t>(f)]);
  };
  callbacks.handOver = [&](std::shared_ptr<const MemTable> table, bool complete) {
    QMetaObject::invokeMethod(
        &model,
        [&, table, complete] {
          model.setTable(table);
          if (run.firstRows == 0 && model.rowCount() >= 300) run.firstRows = velmora::bench::msSince(timer);
          if (complete) {
            run.complete = velmora::bench::msSince(timer);
            QCoreApplication::exit(0);
          }
        },
        Qt::QueuedConnection);
  };
  callbacks.failed = [](const QString& error) { std::fprintf(stderr, "load failed: %s\n", qPrintable(error)); };
  std::thread loader([&] { loadInBatches(MemTable(listColumns()), callbacks); });
  QCoreApplication::exec();
  loader.join();

  QElapsedTimer sort;
  sort.start();
  model.sort(1, Qt::AscendingOrder);
  run.sortText = velmora::bench::msSince(sort);
  sort.restart();
  model.sort(9, Qt::DescendingOrder);
  run.sortDate = velmora::bench::msSince(sort);

  // The heap of the table alone, built the same way on this thread.
  malloc_trim(0);
  const std::size_t before = mallinfo2().uordblks;
  {
    auto table = std::make_unique<MemTable>(listColumns());
    next = 0;
    while (callbacks.readRow(*table)) {
    }
    callbacks.mergeColumns(*table);
    table->squeeze();
    const std::size_t after = mallinfo2().uordblks;
    run.bytesPerRow = double(after - before) / double(table->rowCount());
  }
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  std::printf("memtable: %d rows, 15 columns (5 data-field columns merged by key)\n", rows);
  std::printf("%-4s %14s %14s %14s %14s %14s\n", "run", "first 300 ms", "complete ms", "sort text ms", "sort date ms",
              "bytes/row");
  for (int i = 1; i <= 3; ++i) {
    const Run run = runOnce(rows);
    std::printf("%-4d %14.1f %14.1f %14.1f %14.1f %14.1f\n", i, run.firstRows, run.complete, run.sortText, run.sortDate,
                run.bytesPerRow);
  }
  return 0;
}
