// Searching and opening address lists on a generated tenant of 1 000 000
// addresses (the duplicate check's, with five data fields filled for every
// tenth address, cached as "addresslist-1000000.fdb"), through the program's
// session and its worker connections:
//   - three searches as the query builder writes them (company prefix,
//     postcode, data-field value), each beside a hand-written statement of
//     the same rows: median time until all keys are read, and the bench
//     fails when the two give different rows;
//   - opening the list of the 100 000 addresses with data-field values
//     through TLoadInMemory: until the first 300 rows are shown and until
//     the table is complete, unsorted, sorted by ORT (a column without an
//     index: the loader sorts in memory) and with five data-field columns;
//     beside it the first 300 rows of the same statement when the server
//     sorts (a plain cursor with the ORDER BY), and the bytes per row the
//     complete table takes on the heap. The loaded keys are checked against
//     a plain cursor's, and the sorted table's order against the sort.
// Three runs of each.
//
//   bench_address_list <cache folder> [runs]
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "contacts/listloading/address_list_loader.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/grid/memtable/table_sort.h"
#include "platform/querybuilder/model_file.h"
#include "platform/querybuilder/query_builder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include <malloc.h>

using namespace velmora;

namespace {

struct DataField {
  const char* name;
  int eart;
  const char* group;
  const char* value;  // SQL expression over ADRESS_ID (A.ADRESS_ID)
};

// The five data fields of the bench, filled for every tenth address.
const DataField kFields[] = {
    {"Kundengruppe", 2, "Vertrieb", "'Gruppe ' || MOD(ADRESS_ID / 10, 4)"},
    {"Umsatz", 4, "Vertrieb", "CASE WHEN MOD(ADRESS_ID, 20) = 0 THEN '1.234,50' ELSE (ADRESS_ID / 10) || '.5' END"},
    {"Letzter Besuch", 3, "Vertrieb", "'2026-0' || (1 + MOD(ADRESS_ID, 9)) || '-15'"},
    {"Kennung", 1, "Intern", "'K' || ADRESS_ID"},
    {"Bemerkung", 7, "Intern", "'Notiz zur Adresse ' || ADRESS_ID"},
};

void execute(db::Transaction& transaction, const QString& sql) {
  db::Statement statement(transaction, sql);
  statement.execute();
}

// The address tenant with the data fields, built from a copy of the
// duplicate check's tenant under a temporary name and renamed when complete.
QString ensureListTenant(const QString& cacheFolder) {
  const QString cached = QDir(cacheFolder).filePath(QStringLiteral("addresslist-1000000.fdb"));
  if (QFileInfo::exists(cached)) return cached;
  const QString source = QDir(cacheFolder).filePath(QStringLiteral("dupscan-1000000.fdb"));
  const QString building = QDir::temp().filePath(QStringLiteral("addresslist-1000000.fdb.building"));
  QFile::remove(building);
  if (!QFile::copy(source, building)) {
    std::fprintf(stderr, "cannot copy %s (run bench_dupscan first)\n", qPrintable(source));
    return {};
  }
  try {
    QElapsedTimer timer;
    timer.start();
    db::ConnectionParams params;
    params.database = building;
    db::Connection connection(params);
    connection.connect();
    db::Transaction transaction(connection);
    for (const DataField& field : kFields) {
      db::Statement insert(transaction, QStringLiteral("INSERT INTO EIGENSCHAFT (EIGENSCHAFT_NAME, EART, GRUPPE) "
                                                       "VALUES (:NAME, :EART, :GRUPPE) RETURNING EIGENSCHAFT_ID"));
      insert.setParam(QStringLiteral("NAME"), QString::fromUtf8(field.name));
      insert.setParam(QStringLiteral("EART"), field.eart);
      insert.setParam(QStringLiteral("GRUPPE"), QString::fromUtf8(field.group));
      insert.execute();
      const int id = insert.output(0).toInt();
      execute(transaction, QStringLiteral("INSERT INTO VADREIG (ADRESS_ID, EIGENSCHAFT_ID, WERT) SELECT ADRESS_ID, %1, "
                                          "%2 FROM ADRESSE WHERE MOD(ADRESS_ID, 10) = 0")
                               .arg(id)
                               .arg(QString::fromUtf8(field.value)));
    }
    transaction.commit();
    connection.disconnect();
    std::printf("built the list tenant in %.1f s\n", bench::msSince(timer) / 1000.0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return {};
  }
  if (!QFile::copy(building, cached + QStringLiteral(".part")) ||
      !QFile::rename(cached + QStringLiteral(".part"), cached)) {
    std::fprintf(stderr, "cannot store %s\n", qPrintable(cached));
    return {};
  }
  QFile::remove(building);
  return cached;
}

int fieldId(db::Transaction& transaction, const char* name) {
  db::Statement statement(transaction,
                          QStringLiteral("SELECT EIGENSCHAFT_ID FROM EIGENSCHAFT WHERE EIGENSCHAFT_NAME = :N"));
  statement.setParam(QStringLiteral("N"), QString::fromUtf8(name));
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() ? cursor.value(0).toInt() : -1;
}

QString firstText(db::Transaction& transaction, const QString& sql) {
  db::Statement statement(transaction, sql);
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() ? cursor.value(0).toString() : QString();
}

// The keys a statement gives (its first column), sorted, and the time it took.
struct KeyRead {
  std::vector<int> keys;
  double ms = 0;
};

KeyRead readKeys(db::Transaction& transaction, const QString& sql,
                 const std::vector<querybuilder::QueryParameter>& parameters = {}) {
  QElapsedTimer timer;
  timer.start();
  db::Statement statement(transaction, sql);
  for (const auto& parameter : parameters) statement.setParam(parameter.name, db::Value::fromVariant(parameter.value));
  db::Cursor cursor = statement.openCursor();
  KeyRead read;
  while (cursor.fetch()) read.keys.push_back(cursor.value(0).toInt());
  read.ms = bench::msSince(timer);
  std::sort(read.keys.begin(), read.keys.end());
  return read;
}

// The selection model with one data field joined as the selection services
// do: VADREIG under the alias E<id>.
void addDataFieldTable(querybuilder::Structure& structure, int id) {
  querybuilder::Table table;
  table.name = QStringLiteral("VADREIG");
  table.alias = QStringLiteral("E%1").arg(id);
  table.label = QStringLiteral("Datenfeld %1").arg(id);
  table.fields = {{QStringLiteral("ADRESS_ID"), {}, {}, querybuilder::FieldType::Integer, {}},
                  {QStringLiteral("EIGENSCHAFT_ID"), {}, {}, querybuilder::FieldType::Integer, {}},
                  {QStringLiteral("WERT"), {}, {}, querybuilder::FieldType::String, {}}};
  structure.addTable(table);
  structure.addLink({QStringLiteral("ADRESSE"), QStringLiteral("ADRESS_ID"), table.alias, QStringLiteral("ADRESS_ID"),
                     querybuilder::LinkKind::Inner});
}

const char* const kListColumns[] = {"ADRESS_ID", "NUMMER", "FIRMA",         "FIRMA2",  "STRASSE", "PLZ",
                                    "ORT",       "LAND",   "TELEFON",       "TELEFAX", "EMAIL",   "INTERNET",
                                    "TYP",       "SPERRE", "TELEFONAKTION", "DATUM"};

struct SearchCase {
  const char* title;
  QString builderSql;
  std::vector<querybuilder::QueryParameter> parameters;
  QString handSql;
};

struct LoadFigures {
  double first300 = -1;
  double complete = -1;
  int rows = 0;
  double bytesPerRow = 0;
  std::vector<int> keys;  // sorted
  bool sortedAsAsked = true;
};

// Opens the list; with `byOrt` the complete table is checked to be in the
// order ORT, ADRESS_ID (German order, as the window sorts).
LoadFigures openList(const QStringList& sql, const QList<contacts::TLoadFieldinfo>& columns, bool byOrt) {
  LoadFigures figures;
  malloc_trim(0);
  const std::size_t before = mallinfo2().uordblks;
  QElapsedTimer timer;
  QEventLoop loop;
  {
    contacts::TLoadInMemory loader;
    QObject::connect(&loader, &contacts::TLoadInMemory::rowsShown, [&](grid::MemTable*, int counter) {
      if (figures.first300 < 0) figures.first300 = bench::msSince(timer);
      (void)counter;
    });
    QObject::connect(&loader, &contacts::TLoadInMemory::loaded, [&] {
      figures.complete = bench::msSince(timer);
      loop.quit();
    });
    QObject::connect(&loader, &contacts::TLoadInMemory::loadError, [&](const QString& message) {
      std::fprintf(stderr, "load error: %s\n", qPrintable(message));
      loop.quit();
    });
    timer.start();
    loader.start(sql, false, columns);
    loop.exec();
    loader.stopAndWait();
    QCoreApplication::processEvents();
    grid::MemTable* table = loader.shownTable();
    if (table == nullptr) return figures;
    figures.rows = table->rowCount();
    malloc_trim(0);
    figures.bytesPerRow = double(mallinfo2().uordblks - before) / std::max(1, figures.rows);
    const int key = table->columnIndex(u"ADRESS_ID");
    for (int row = 0; row < table->rowCount(); ++row) figures.keys.push_back(int(table->number(row, key)));
    std::sort(figures.keys.begin(), figures.keys.end());
    if (byOrt) {
      const std::vector<grid::SortKey> keys{{table->columnIndex(u"ORT"), Qt::AscendingOrder},
                                            {key, Qt::AscendingOrder}};
      figures.sortedAsAsked = grid::sortRows(*table, grid::allRows(*table), keys) == grid::allRows(*table);
    }
  }
  return figures;
}

// The first 300 rows of the statement on a plain cursor of the session's
// connection: what a window waits for when the server sorts.
double serverFirst300(db::Transaction& transaction, const QString& sql) {
  QElapsedTimer timer;
  timer.start();
  db::Statement statement(transaction, sql);
  db::Cursor cursor = statement.openCursor();
  for (int row = 0; row < 300 && cursor.fetch(); ++row) {
  }
  const double ms = bench::msSince(timer);
  cursor.close();
  return ms;
}

QString joined(const std::vector<double>& values) {
  QStringList parts;
  for (double v : values) parts << QString::number(v, 'f', 1);
  return parts.join(QStringLiteral(" / "));
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_address_list <cache folder> [runs]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  home.install();
  const QString cached = ensureListTenant(QString::fromLocal8Bit(argv[1]));
  if (cached.isEmpty()) return 1;
  core::TvelmSubSystem subSystem;
  database::TSYSTEMDATA session(subSystem);
  if (!home.logIn(session, cached, QStringLiteral(", Bench"), QStringLiteral("bench"))) return 1;
  db::Transaction& transaction = *session.IBOTransaction();

  querybuilder::Structure structure;
  if (auto error = querybuilder::loadModelFiles(bench::installedFile(QStringLiteral("System/selection_model.xml")),
                                                bench::installedFile(QStringLiteral("System/selection_operators.xml")),
                                                structure)) {
    std::fprintf(stderr, "model: %s\n", qPrintable(error->message));
    return 1;
  }
  const int groupField = fieldId(transaction, "Kundengruppe");
  const int keyField = fieldId(transaction, "Kennung");
  addDataFieldTable(structure, groupField);
  addDataFieldTable(structure, keyField);

  // The searches: a company prefix and a postcode of addresses in the
  // tenant, and one value of a data field.
  const QString prefix =
      firstText(transaction, QStringLiteral("SELECT FIRMA FROM ADRESSE WHERE ADRESS_ID = 500000")).left(4);
  const QString postcode = firstText(transaction, QStringLiteral("SELECT PLZ FROM ADRESSE WHERE ADRESS_ID = 700000"));
  auto search = [&](const QString& field, const QString& op, const QString& value, const QString& extraField = {},
                    const QString& extraValue = {}) {
    querybuilder::QueryBuilder builder(structure);
    builder.addResultField(QStringLiteral("ADRESSE.ADRESS_ID"));
    builder.addResultField(QStringLiteral("ADRESSE.FIRMA"));
    if (!extraField.isEmpty())
      builder.addCondition(builder.mainBracket(), extraField, QStringLiteral("Equal"), extraValue);
    builder.addCondition(builder.mainBracket(), field, op, value);
    return builder.generate(querybuilder::ValueMode::Parameters);
  };
  std::vector<SearchCase> searches;
  {
    const auto byPrefix = search(QStringLiteral("ADRESSE.FIRMA"), QStringLiteral("StartsWith"), prefix);
    searches.push_back({"company prefix", byPrefix.sql(), byPrefix.parameters,
                        QStringLiteral("SELECT ADRESS_ID FROM ADRESSE WHERE FIRMA LIKE '%1%'").arg(prefix)});
    const auto byPostcode = search(QStringLiteral("ADRESSE.PLZ"), QStringLiteral("Equal"), postcode);
    searches.push_back({"postcode", byPostcode.sql(), byPostcode.parameters,
                        QStringLiteral("SELECT ADRESS_ID FROM ADRESSE WHERE PLZ = '%1'").arg(postcode)});
    const QString alias = QStringLiteral("E%1").arg(groupField);
    const auto byField = search(alias + QStringLiteral(".WERT"), QStringLiteral("Equal"), QStringLiteral("Gruppe 2"),
                                alias + QStringLiteral(".EIGENSCHAFT_ID"), QString::number(groupField));
    searches.push_back({"data-field value", byField.sql(), byField.parameters,
                        QStringLiteral("SELECT A.ADRESS_ID FROM ADRESSE A JOIN VADREIG V ON V.ADRESS_ID = A.ADRESS_ID "
                                       "WHERE V.EIGENSCHAFT_ID = %1 AND V.WERT = 'Gruppe 2'")
                            .arg(groupField)});
  }
  bool same = true;
  std::printf("searches on 1 000 000 addresses (median of 5 per run; builder / hand-written, ms)\n");
  for (const SearchCase& s : searches) {
    std::vector<double> builderMs, handMs;
    std::size_t rows = 0;
    for (int run = 0; run < runs; ++run) {
      std::vector<double> b, h;
      for (int i = 0; i < 5; ++i) {
        KeyRead built = readKeys(transaction, s.builderSql, s.parameters);
        KeyRead hand = readKeys(transaction, s.handSql);
        if (built.keys != hand.keys) {
          std::fprintf(stderr, "%s: the builder's rows (%zu) differ from the hand-written ones (%zu)\n", s.title,
                       built.keys.size(), hand.keys.size());
          same = false;
        }
        rows = built.keys.size();
        b.push_back(built.ms);
        h.push_back(hand.ms);
      }
      builderMs.push_back(bench::figures(b).median);
      handMs.push_back(bench::figures(h).median);
    }
    std::printf("  %-18s %7zu rows  builder %s  hand %s\n    %s\n", s.title, rows, qPrintable(joined(builderMs)),
                qPrintable(joined(handMs)), qPrintable(QString(s.builderSql).replace(u'\n', u' ')));
  }

  {
    // The postcode search reads the whole table: ADRESSE has an index on
    // UPPER(PLZ) only. What an index on PLZ itself would give, and cost,
    // on the session's copy of the tenant.
    const SearchCase& byPostcode = searches[1];
    QElapsedTimer timer;
    timer.start();
    db::Statement(transaction, QStringLiteral("CREATE INDEX BENCH_ADRESSE_PLZ ON ADRESSE (PLZ)")).execute();
    const double buildMs = bench::msSince(timer);
    std::vector<double> withIndex;
    for (int i = 0; i < 5; ++i)
      withIndex.push_back(readKeys(transaction, byPostcode.builderSql, byPostcode.parameters).ms);
    std::printf("  postcode with an index on PLZ: median %.1f ms (building the index took %.0f ms)\n",
                bench::figures(withIndex).median, buildMs);
    db::Statement(transaction, QStringLiteral("DROP INDEX BENCH_ADRESSE_PLZ")).execute();
  }

  // The list: every address with a "Kennung", as the builder stores it
  // (values as literals).
  querybuilder::QueryBuilder list(structure);
  for (const char* column : kListColumns) list.addResultField(QStringLiteral("ADRESSE.") + QString::fromLatin1(column));
  list.addCondition(list.mainBracket(), QStringLiteral("E%1.EIGENSCHAFT_ID").arg(keyField), QStringLiteral("Equal"),
                    QString::number(keyField));
  const querybuilder::GeneratedSql listSql = list.generate(querybuilder::ValueMode::Literals);
  const QStringList unsorted = listSql.sqlLines();
  QStringList sorted = unsorted;
  sorted << QStringLiteral("ORDER BY ADRESSE.ORT, ADRESSE.ADRESS_ID");
  QList<contacts::TLoadFieldinfo> fieldColumns;
  {
    db::Statement statement(transaction, QStringLiteral("SELECT EIGENSCHAFT_ID, EIGENSCHAFT_NAME FROM EIGENSCHAFT"));
    db::Cursor cursor = statement.openCursor();
    while (cursor.fetch())
      fieldColumns.append(
          {cursor.value(1).toString() + QString::number(cursor.value(0).toInt()), cursor.value(0).toInt()});
  }
  const std::vector<int> reference = readKeys(transaction, unsorted.join(u' ')).keys;
  std::printf("\nopening the list of %zu addresses (ms; runs separated by /)\n  %s\n", reference.size(),
              qPrintable(unsorted.join(u' ')));

  {
    // The first open after the log-in also makes the worker connections.
    const LoadFigures cold = openList(unsorted, fieldColumns, false);
    std::printf("  first open after the log-in, with the columns: first 300 rows %.1f, complete %.1f\n", cold.first300,
                cold.complete);
  }
  std::vector<double> plainFirst, plainAll, sortedFirst, sortedAll, serverSorted, columnsFirst, columnsAll, bytes;
  for (int run = 0; run < runs; ++run) {
    LoadFigures plain = openList(unsorted, {}, false);
    LoadFigures inMemory = openList(sorted, {}, true);
    LoadFigures withColumns = openList(unsorted, fieldColumns, false);
    serverSorted.push_back(serverFirst300(transaction, sorted.join(u' ')));
    for (const LoadFigures* f : {&plain, &inMemory, &withColumns})
      if (f->keys != reference) {
        std::fprintf(stderr, "a loaded list holds %zu keys, the cursor %zu (or other ones)\n", f->keys.size(),
                     reference.size());
        same = false;
      }
    if (!inMemory.sortedAsAsked) {
      std::fprintf(stderr, "the list sorted in memory is not in the order of its ORDER BY\n");
      same = false;
    }
    plainFirst.push_back(plain.first300);
    plainAll.push_back(plain.complete);
    sortedFirst.push_back(inMemory.first300);
    sortedAll.push_back(inMemory.complete);
    columnsFirst.push_back(withColumns.first300);
    columnsAll.push_back(withColumns.complete);
    bytes.push_back(withColumns.bytesPerRow);
  }
  std::printf("  unsorted:                 first 300 rows %s, complete %s\n", qPrintable(joined(plainFirst)),
              qPrintable(joined(plainAll)));
  std::printf("  sorted by ORT (memory):   first 300 rows %s, complete %s\n", qPrintable(joined(sortedFirst)),
              qPrintable(joined(sortedAll)));
  std::printf("  sorted by ORT (server):   first 300 rows %s\n", qPrintable(joined(serverSorted)));
  std::printf("  with %lld data-field columns: first 300 rows %s, complete %s\n",
              static_cast<long long>(fieldColumns.size()), qPrintable(joined(columnsFirst)),
              qPrintable(joined(columnsAll)));
  std::printf("  bytes per row of the complete table with the columns: %s\n", qPrintable(joined(bytes)));
  std::printf("\nrows %s\n", same ? "the same on both sides" : "DIFFER");
  return same ? 0 : 1;
}
