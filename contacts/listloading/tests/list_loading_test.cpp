/*
 * Tests list loading against a real temporary tenant database, from the loader on its worker
 * thread down to the column and query helpers. The fixture sets up the tenant and offers helpers
 * that insert addresses, data fields and values; start() connects a loader's signals to a LoadRun,
 * and load() also waits for the end, so that the tests compare what was recorded there. Many tests
 * use 300 or 301 addresses because the first batch shown holds 300 rows, and one row more forces a
 * second. A fixture holds one run at a time, so starting another ends the one before.
 */
#include "contacts/listloading/address_list_loader.h"
#include "contacts/listloading/data_field_columns.h"
#include "contacts/listloading/fast_loader.h"
#include "contacts/listloading/list_fields.h"
#include "contacts/listloading/load_query.h"
#include "database/connections/prepared_tenant.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/connection.h"
#include "platform/db/connection_pool.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/grid/memtable/cell_text.h"
#include "platform/grid/memtable/table_sort.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::contacts {
namespace {

using Shown = std::vector<std::pair<int, int>>;  // rows and counter of each table shown

// A loader and what it reported.
struct LoadRun {
  std::unique_ptr<TLoadInMemory> loader;
  Shown shown;
  // The pointers belong to the loader's side and are good only while the loader lives.
  std::vector<grid::MemTable*> tables;
  int loaded = 0;
  int missing = 0;
  QStringList errors;

  // Needs at least one reported table; after a load that failed before showing rows there is none.
  grid::MemTable& last() const { return *tables.back(); }
};

// A tenant as the session prepares it for the worker threads, and a
// connection of the main thread.
class ListLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader is given only the pool, so the tenant's parameters reach it through this global
    // setting. Clearing it makes a load fail, which ErrorsOfTheLoaderReachLoadError relies on.
    database::setPreparedTenant(tenant.params());
    connection = tenant.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    transaction = std::make_unique<db::Transaction>(connection, options);
  }

  void TearDown() override {
    // The transaction was made on this connection and therefore goes before the connection is
    // closed.
    transaction.reset();
    connection.disconnect();
    pool.closeAll();
    database::clearPreparedTenant();
  }

  // Addresses "Firma 0" ... with FIRMA2 "Zwei", TYP 0, 1, 2 in turn and
  // ORT "Ort <n mod 7>"; their keys ascend from firstKey().
  void addAddresses(int count) const {
    // MOD(:I * 5, 7) gives 0, 5, 3, 1, 6, 4, 2 for the first seven addresses. The order by ORT
    // thus differs from the order by key, and a sort that did nothing would be noticed.
    tenant.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (:I < %1) DO BEGIN "
                               "INSERT INTO ADRESSE (FIRMA, FIRMA2, TYP, ORT) VALUES ('Firma ' || :I, 'Zwei', "
                               "MOD(:I, 3), 'Ort ' || MOD(:I * 5, 7)); I = :I + 1; END END")
                    .arg(count));
  }
  int firstKey() const { return tenant.scalar(QStringLiteral("SELECT MIN(ADRESS_ID) FROM ADRESSE")).toInt(); }

  int addField(const QString& name, int eart, const QString& group = QString()) const {
    // An empty group is stored as NULL, which makes the field one that only LoadMerkmale brings
    // in. Name and group go into the SQL text as they are, so callers must pass texts without an
    // apostrophe.
    const QString groupValue = group.isEmpty() ? QStringLiteral("NULL") : u'\'' + group + u'\'';
    return tenant
        .exec(QStringLiteral("INSERT INTO EIGENSCHAFT (EIGENSCHAFT_NAME, EART, GRUPPE) VALUES ('%1', %2, %3) "
                             "RETURNING EIGENSCHAFT_ID")
                  .arg(name)
                  .arg(eart)
                  .arg(groupValue))
        .toInt();
  }
  void addValue(int address, int field, const QString& value) const {
    // A second call for the same address and field adds another row instead of replacing the
    // first; the fast loader test depends on that.
    tenant.exec(QStringLiteral("INSERT INTO VADREIG (ADRESS_ID, EIGENSCHAFT_ID, WERT) VALUES (%1, %2, '%3')")
                    .arg(address)
                    .arg(field)
                    .arg(value));
  }

  // Starts a loader; `onShown` runs in the rowsShown handler.
  LoadRun& start(const QString& sql, bool loadMerkmale, QList<TLoadFieldinfo> columns,
                 std::function<void(LoadRun&)> onShown = {}) {
    // This destroys the previous run with its loader, so a LoadRun reference from an earlier
    // start() or load() must not be used afterwards.
    run = std::make_unique<LoadRun>();
    LoadRun& r = *run;
    r.loader = std::make_unique<TLoadInMemory>(pool);
    // Connected without a receiver object, so the lambda runs in the thread that emits the signal.
    // It may hold r by reference because the run lives on the heap, and onShown comes last so that
    // it already finds the new table in last().
    QObject::connect(r.loader.get(), &TLoadInMemory::rowsShown, [&r, onShown](grid::MemTable* table, int counter) {
      r.shown.emplace_back(table->rowCount(), counter);
      r.tables.push_back(table);
      if (onShown) onShown(r);
    });
    QObject::connect(r.loader.get(), &TLoadInMemory::loaded, [&r] { ++r.loaded; });
    QObject::connect(r.loader.get(), &TLoadInMemory::missingColumn, [&r] { ++r.missing; });
    QObject::connect(r.loader.get(), &TLoadInMemory::loadError, [&r](const QString& e) { r.errors << e; });
    // All signals are connected before this call, so that none is missed.
    r.loader->start({sql}, loadMerkmale, std::move(columns));
    return r;
  }

  // Runs a load to its end and delivers what it queued.
  LoadRun& load(const QString& sql, bool loadMerkmale = false, QList<TLoadFieldinfo> columns = {}) {
    LoadRun& r = start(sql, loadMerkmale, std::move(columns));
    // An error ends the wait as well as success; otherwise a load that fails would use up the full
    // 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&r] { return r.loaded > 0 || !r.errors.isEmpty(); }, 20000));
    r.loader->stopAndWait();
    // Signals still queued when the worker ended are delivered here. A surplus report would
    // therefore show up in the counters, and checks such as "loaded exactly once" mean something.
    QCoreApplication::processEvents();
    return r;
  }

  database::testing::TempTenant tenant;
  db::ConnectionPool pool;
  db::Connection connection;
  std::unique_ptr<db::Transaction> transaction;
  // Declared last and so destroyed first: the loader goes while the pool it uses still exists.
  std::unique_ptr<LoadRun> run;
};

// The table column of a data field: its name followed by its id.
QString fieldColumn(const char* name, int id) { return QString::fromUtf8(name) + QString::number(id); }

// ADRESS_ID has to be among the columns, since the data-field values are matched to the rows by
// it. There is no ORDER BY, so that a test can append its own.
const QString kAddresses = QStringLiteral("SELECT ADRESS_ID, FIRMA, FIRMA2, TYP, ORT FROM ADRESSE");

struct BatchCase {
  int rows;
  Shown shown;
};

class ListBatches : public ListLoading, public ::testing::WithParamInterface<BatchCase> {};

// Covers the border between one batch and two. Exactly 300 rows are shown once; with 301 the first
// 300 appear, then a different table with all rows.
TEST_P(ListBatches, FirstRowsInACopyThenTheCompleteTable) {
  addAddresses(GetParam().rows);
  const int field = addField(QStringLiteral("Kennung"), 1, QStringLiteral("Intern"));
  const QString column = fieldColumn("Kennung", field);
  addValue(firstKey(), field, QStringLiteral("erste"));
  // Index 300 is the 301st address, the only one outside the first batch; its value proves that
  // the column is also filled for rows read later.
  if (GetParam().rows > 300) addValue(firstKey() + 300, field, QStringLiteral("letzte"));

  LoadRun& r = load(kAddresses, false, {{column, field}});
  EXPECT_EQ(r.shown, GetParam().shown);
  EXPECT_EQ(r.loaded, 1);
  EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
  // The shown table is the loader's last one and stays valid.
  EXPECT_EQ(r.loader->shownTable(), &r.last());
  // Two different pointers show that the first rows came in a table of their own and that the
  // complete table was not the one already on display.
  if (r.tables.size() == 2) {
    EXPECT_NE(r.tables[0], r.tables[1]);
  }

  // The data-field column is filled in every batch.
  grid::MemTable& table = r.last();
  const int values = table.columnIndex(column);
  // Stops the test before a column index of -1 would be used to read cells.
  ASSERT_GE(values, 0);
  EXPECT_EQ(table.text(0, values), QStringLiteral("erste"));
  if (GetParam().rows > 300) {
    EXPECT_EQ(table.text(300, values), QStringLiteral("letzte"));
  }
}

// In the second case the counter is 600 although the table has 301 rows, so it must not be taken
// for the row count.
INSTANTIATE_TEST_SUITE_P(Rows, ListBatches,
                         ::testing::Values(BatchCase{300, {{300, 300}}}, BatchCase{301, {{300, 300}, {301, 600}}}));

TEST_F(ListLoading, ComputesFirmaName3AndTypText) {
  addAddresses(4);
  grid::MemTable& table = load(kAddresses + QStringLiteral(" ORDER BY ADRESS_ID")).last();
  const int name3 = table.columnIndex(QString::fromLatin1(kFirmaName3));
  const int typ = table.columnIndex(QString::fromLatin1(kTypText));
  ASSERT_GE(name3, 0);
  ASSERT_GE(typ, 0);
  QStringList seen;
  for (int row = 0; row < table.rowCount(); ++row) seen << table.text(row, name3) + u'|' + table.text(row, typ);
  // Address 3 has TYP MOD(3, 3) = 0 and is "Firma" again, after each of the three kinds has
  // appeared once.
  EXPECT_EQ(seen, (QStringList{"Firma 0 Zwei|Firma", "Firma 1 Zwei|Herr", "Firma 2 Zwei|Frau", "Firma 3 Zwei|Firma"}));
}

TEST_F(ListLoading, SortsInMemoryWhenTheServerWouldSortTheWholeResult) {
  // ORT has no index of its own: the server would read every row before the first.
  addAddresses(301);
  LoadRun& r = load(kAddresses + QStringLiteral(" ORDER BY ORT DESC, ADRESS_ID"));
  // The first 300 rows are still shown on their own, before the order is complete; only the last
  // table is checked for it below.
  ASSERT_EQ(r.shown, (Shown{{300, 300}, {301, 600}}));
  grid::MemTable& table = r.last();
  const std::vector<grid::SortKey> keys{{table.columnIndex(u"ORT"), Qt::DescendingOrder},
                                        {table.columnIndex(u"ADRESS_ID"), Qt::AscendingOrder}};
  // Sorting the loaded table once more must leave every row where it is. ADRESS_ID as second key
  // leaves no ties, so just one order of the rows is right.
  EXPECT_EQ(grid::sortRows(table, grid::allRows(table), keys), grid::allRows(table));
  // Address 4 is the first with MOD(4 * 5, 7) = 6, the highest value, and descending order puts
  // that ORT on top.
  EXPECT_EQ(table.text(0, table.columnIndex(u"ORT")), QStringLiteral("Ort 6"));
}

TEST_F(ListLoading, AnOrderByAColumnOutsideTheResultStaysWithTheServer) {
  addAddresses(301);
  // ORT is missing from the SELECT, so resolveOrderItems cannot match it and the table has no
  // column to sort by.
  const QString sql = QStringLiteral("SELECT ADRESS_ID, FIRMA FROM ADRESSE ORDER BY ORT DESC, ADRESS_ID");
  grid::MemTable& table = load(sql).last();
  QStringList loaded, server;
  for (int row = 0; row < table.rowCount(); ++row) loaded << QString::number(table.number(row, 0));
  // The same statement run directly gives the expected order, so the test needs no list of keys of
  // its own.
  db::Statement statement(*transaction, sql);
  db::Cursor cursor = statement.openCursor();
  while (cursor.fetch()) server << QString::number(cursor.value(0).toInt());
  EXPECT_EQ(loaded, server);
}

TEST_F(ListLoading, CurrencyValuesReadTheSameUnderAGermanLocale) {
  // A default-constructed QLocale takes the current default, so it has to be created before
  // setDefault to keep the old one.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  addAddresses(3);
  const int field = addField(QStringLiteral("Umsatz"), 4, QStringLiteral("Zahlen"));
  // The three values cover a decimal point, a thousands point with decimal comma, and a text that
  // is no number.
  addValue(firstKey(), field, QStringLiteral("12.5"));
  addValue(firstKey() + 1, field, QStringLiteral("1.234,50"));
  addValue(firstKey() + 2, field, QStringLiteral("abc"));
  grid::MemTable& table = load(kAddresses + QStringLiteral(" ORDER BY ADRESS_ID")).last();

  QString error;
  QStringList warnings;
  // The load above was given no columns to fill, so the table has the currency column but its
  // values arrive only with this call.
  ASSERT_TRUE(LoadColumn(*transaction, table, field, &error, &warnings)) << error.toStdString();
  const int column = table.columnIndex(fieldColumn("Umsatz", field));
  EXPECT_EQ(table.column(column).kind, grid::ColumnKind::Currency);
  // The display follows the German locale while reading does not: "12.5" is read as twelve and a
  // half and shown with a comma, not taken for 125.
  EXPECT_EQ(grid::cellDisplayText(table, 0, column), QStringLiteral("12,50"));
  EXPECT_EQ(grid::cellDisplayText(table, 1, column), QStringLiteral("1.234,50"));
  EXPECT_EQ(grid::cellDisplayText(table, 2, column), QStringLiteral("0,00"));
  // The message names the value and the FIRMA of its row; "abc" belongs to the third address,
  // which is "Firma 2". The two readable values add no warning.
  EXPECT_EQ(warnings, QStringList{QStringLiteral("Konvertierungsfehler bei Währungsfeld. Der Wert abc (Firma 2) wird "
                                                 "auf 0 gesetzt.")});
  QLocale::setDefault(before);
}

TEST_F(ListLoading, AColumnThatNoLongerExistsIsReportedOnceAndEndsTheColumnLoad) {
  addAddresses(301);
  const int before = addField(QStringLiteral("Vorher"), 1, QStringLiteral("G"));
  const int after = addField(QStringLiteral("Nachher"), 1, QStringLiteral("G"));
  // Both fields get a value, so an empty cell later means that the column was not loaded, not that
  // there was nothing to load.
  for (int field : {before, after}) addValue(firstKey(), field, QStringLiteral("Wert"));
  const QString beforeColumn = fieldColumn("Vorher", before);
  const QString afterColumn = fieldColumn("Nachher", after);

  // The unknown column stands in the middle, which separates what happens to the columns before it
  // from what happens to those after it.
  LoadRun& r = load(kAddresses + QStringLiteral(" ORDER BY ADRESS_ID"), false,
                    {{beforeColumn, before}, {QStringLiteral("Geloescht99999"), 99999}, {afterColumn, after}});
  EXPECT_EQ(r.shown, (Shown{{300, 300}, {301, 600}}));
  EXPECT_EQ(r.missing, 1);  // two batches, one warning
  EXPECT_EQ(r.loaded, 1);
  grid::MemTable& table = r.last();
  EXPECT_EQ(table.text(0, table.columnIndex(beforeColumn)), QStringLiteral("Wert"));
  // The column itself exists, since its field has a group, but its cell is empty: the load of
  // columns ended at the missing one instead of skipping it.
  EXPECT_TRUE(table.isNull(0, table.columnIndex(afterColumn)));
  EXPECT_FALSE(missingColumnWarning().isEmpty());
}

class DataFieldsWithoutGroup : public ListLoading, public ::testing::WithParamInterface<bool> {};

TEST_P(DataFieldsWithoutGroup, HaveFieldsAndColumnsOnlyWithLoadMerkmale) {
  const bool loadMerkmale = GetParam();
  // Inserted first, so it has the lower EIGENSCHAFT_ID and becomes "vd1" with and without
  // LoadMerkmale.
  const int grouped = addField(QStringLiteral("Branche"), 2, QStringLiteral("Vertrieb"));
  const int loose = addField(QStringLiteral("Notiz"), 7);
  addAddresses(1);

  grid::MemTable& table = load(kAddresses, loadMerkmale).last();
  EXPECT_GE(table.columnIndex(fieldColumn("Branche", grouped)), 0);
  // Compares two truth values: the column without a group must be there with LoadMerkmale and
  // absent without it.
  EXPECT_EQ(table.columnIndex(fieldColumn("Notiz", loose)) >= 0, loadMerkmale);

  QString error;
  const QList<DataFieldColumn> columns = PrepareDataFieldColumns(*transaction, loadMerkmale, &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  // An ASSERT, because front() and columns[1] below need these entries. The counts also require
  // that a fresh tenant has no data fields of its own.
  ASSERT_EQ(columns.size(), loadMerkmale ? 2 : 1);
  const DataFieldColumn& first = columns.front();
  EXPECT_EQ(first.name, QStringLiteral("vd1"));
  EXPECT_EQ(first.tag, grouped);
  EXPECT_EQ(first.caption, QStringLiteral("Branche (Vertrieb)"));
  EXPECT_EQ(first.fieldName, fieldColumn("Branche", grouped));
  EXPECT_TRUE(first.hidden);
  EXPECT_EQ(first.width, 150);
  if (loadMerkmale) {
    EXPECT_EQ(columns[1].name, QStringLiteral("vd2"));
    EXPECT_EQ(columns[1].caption, QStringLiteral("Notiz"));
  }
}

INSTANTIATE_TEST_SUITE_P(LoadMerkmale, DataFieldsWithoutGroup, ::testing::Bool());

TEST_F(ListLoading, ErrorsOfTheLoaderReachLoadError) {
  addAddresses(1);
  LoadRun& badSql = load(QStringLiteral("SELECT NO_SUCH_COLUMN FROM ADRESSE"));
  ASSERT_EQ(badSql.errors.size(), 1);
  // The database's own text must come through, recognised here by the unknown column's name.
  EXPECT_TRUE(badSql.errors[0].contains(QStringLiteral("NO_SUCH_COLUMN"))) << badSql.errors[0].toStdString();
  EXPECT_TRUE(badSql.shown.empty());
  EXPECT_EQ(badSql.loaded, 0);

  database::clearPreparedTenant();  // no tenant to connect to
  // From here on badSql refers to a destroyed run, which is why all its checks stand above.
  LoadRun& noTenant = load(kAddresses);
  EXPECT_EQ(noTenant.errors.size(), 1);
  EXPECT_EQ(noTenant.loaded, 0);
}

TEST_F(ListLoading, StoppingAfterTheFirstRowsShowsNothingMore) {
  addAddresses(301);
  // stop() is called from within the rowsShown handler, while the 301st row is still to be shown.
  LoadRun& r = start(kAddresses, false, {}, [](LoadRun& running) { running.loader->stop(); });
  ASSERT_TRUE(QTest::qWaitFor([&r] { return !r.shown.empty(); }, 20000));
  r.loader->stopAndWait();
  // Gives a second batch that was already queued the chance to arrive, so that the check for a
  // single one is not passed too early.
  QCoreApplication::processEvents();
  EXPECT_EQ(r.shown, (Shown{{300, 300}}));
  // A stopped load reports neither its completion nor an error.
  EXPECT_EQ(r.loaded, 0);
  EXPECT_TRUE(r.errors.isEmpty());
  // The copy shown stays usable until the loader goes.
  EXPECT_EQ(r.last().rowCount(), 300);
}

TEST_F(ListLoading, DestroyingARunningLoaderWaitsForIt) {
  // Far more rows than the first batch, so that the worker still has work to do when the loader is
  // destroyed after the first table.
  addAddresses(2000);
  const int field = addField(QStringLiteral("Kennung"), 1, QStringLiteral("G"));
  LoadRun& r = start(kAddresses, false, {{fieldColumn("Kennung", field), field}});
  ASSERT_TRUE(QTest::qWaitFor([&r] { return !r.shown.empty(); }, 20000));
  r.loader.reset();
  // The worker ended before the tables went: its connection is back in the pool.
  EXPECT_GE(pool.idleCount(), 1);
}

TEST_F(ListLoading, FastLoaderWalksTheValuesInStepsOfThreeAddresses) {
  addAddresses(12);
  const int k = firstKey() - 1;  // address n is k + n
  const int field = addField(QStringLiteral("Kennung"), 1);
  const int other = addField(QStringLiteral("Anderes"), 1);
  addValue(k + 2, field, QStringLiteral("zwei"));
  addValue(k + 4, field, QStringLiteral("vier alt"));
  addValue(k + 4, field, QStringLiteral("vier"));
  addValue(k + 5, field, QStringLiteral("fünf"));
  // Inserted after the value of address 5, so the rows need not come back in key order; NextValues
  // relies on the loader having sorted them.
  addValue(k + 3, field, QStringLiteral("drei"));
  addValue(k + 9, field, QStringLiteral("neun"));
  // Belongs to the same address but another field, so it must not appear in the steps below.
  addValue(k + 4, other, QStringLiteral("anderes Feld"));

  TvmFastLoader4 loader(*transaction);
  ASSERT_TRUE(loader.LoadValues(field));
  using Step = std::array<std::optional<QString>, 3>;
  // Addresses 1, 2, 4 | 5, 7, 8 | 9, 10, 11: one without a value, a later
  // value of an address replacing the earlier one, one value skipped (3 is
  // in no step) and the read position kept between the steps.
  EXPECT_EQ(loader.NextValues(k + 1, k + 2, k + 4),
            (Step{std::nullopt, QStringLiteral("zwei"), QStringLiteral("vier")}));
  // The largest id is k + 8, so the walk stops in front of the value of k + 9 and leaves it for
  // the next step.
  EXPECT_EQ(loader.NextValues(k + 5, k + 7, k + 8), (Step{QStringLiteral("fünf"), std::nullopt, std::nullopt}));
  EXPECT_EQ(loader.NextValues(k + 9, k + 10, k + 11), (Step{QStringLiteral("neun"), std::nullopt, std::nullopt}));

  // Only the addresses asked for, with one statement for all fields.
  const auto values = readValuesOfAddresses(*transaction, {field, other}, {k + 4, k + 9});
  // The lists follow the order of the field ids passed in. Unlike NextValues, the function keeps
  // every value of an address, hence three entries for the first field.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].size(), 3u);  // both values of 4, and 9
  ASSERT_EQ(values[1].size(), 1u);
  EXPECT_EQ(values[1][0].value, QStringLiteral("anderes Feld"));
}

TEST_F(ListLoading, LoadColumnReportsWhatWentWrong) {
  const int field = addField(QStringLiteral("Kennung"), 1);
  // The table has the field's column but no ADRESS_ID, so the values cannot be assigned to rows
  // and the call must fail although the database is in order.
  grid::MemTable withoutKey({{QStringLiteral("FIRMA"), {}}});
  withoutKey.addColumn(dataFieldColumnSpec({field, QStringLiteral("Kennung"), 1, {}}));
  QString error;
  EXPECT_FALSE(LoadColumn(*transaction, withoutKey, field, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Abnormal: Die Spalte kann nicht in Speicher geladen werden")))
      << error.toStdString();
  // A table without a column of that field is left as it is.
  EXPECT_TRUE(LoadColumn(*transaction, withoutKey, field + 1, &error));
}

TEST_F(ListLoading, LoadQueryToMemTableWithAndWithoutStructure) {
  grid::MemTable copied;
  QString error;
  // The statement is split after NAME without a trailing blank; only the blank put in when joining
  // keeps "NAME" and "FROM" apart.
  ASSERT_TRUE(LoadQueryToMemTable(*transaction,
                                  {QStringLiteral("SELECT MITARBEITER_ID, NAME"), QStringLiteral("FROM WORKER")},
                                  copied, true, &error))
      << error.toStdString();
  EXPECT_EQ(copied.columnCount(), 2);
  // The expected single row is the administrator, whose name the next check compares.
  EXPECT_EQ(copied.rowCount(), 1);
  EXPECT_EQ(copied.text(0, 1), database::testing::testAdministrator().Name);

  grid::MemTable own({{QStringLiteral("NAME"), {}}});
  ASSERT_TRUE(LoadQueryToMemTable(*transaction, {QStringLiteral("SELECT MITARBEITER_ID, NAME, VORNAME FROM WORKER")},
                                  own, false, &error));
  // The table keeps its one column: without CopyStructure the result's MITARBEITER_ID and VORNAME
  // find no counterpart and are dropped.
  EXPECT_EQ(own.columnCount(), 1);
  EXPECT_EQ(own.text(0, 0), database::testing::testAdministrator().Name);

  // An unknown column makes the database refuse the statement, which must come back as false with
  // a text and not as an exception.
  EXPECT_FALSE(LoadQueryToMemTable(*transaction, {QStringLiteral("SELECT NOPE FROM WORKER")}, own, false, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace velmora::contacts
