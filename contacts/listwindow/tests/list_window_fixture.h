#pragma once

#include "contacts/docstore/velm_document.h"
#include "contacts/listwindow/vm_adress_list4.h"
#include "core/controls/icon_holder.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/grid/memtable/cursor_to_table.h"
#include "platform/grid/views/grid_model.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace velmora::contacts::testing {

// Reads the whole list on the session's connection and hands it over as the
// program's loader does: the first 300 rows in a copy, then the complete
// table, each from the event loop.
class TenantRowsLoader : public ListRowsLoader {
 public:
  explicit TenantRowsLoader(db::Transaction& transaction) : transaction_(transaction) {}

  void start(const QStringList& sql, bool, const QList<ListColumnToLoad>& columns) override {
    requested = columns;
    db::Statement statement(transaction_, sql.join(QLatin1Char('\n')));
    db::Cursor cursor = statement.openCursor();
    grid::loadCursorToMemTable(cursor, full_, true);
    first_ = full_.firstRows(300);
    QTimer::singleShot(0, this, [this] {
      Q_EMIT rowsShown(&first_, 300);
      if (full_.rowCount() > 300) Q_EMIT rowsShown(&full_, 600);
      Q_EMIT loaded();
    });
  }
  // The window frees its loader when it closes; the flag outlives it.
  void stop() override {
    if (stoppedFlag != nullptr) *stoppedFlag = true;
  }

  QList<ListColumnToLoad> requested;
  bool* stoppedFlag = nullptr;

 private:
  db::Transaction& transaction_;
  grid::MemTable full_;
  grid::MemTable first_;
};

// A tenant with five addresses in two cities, one of them handled by a user
// and filed under an industry, a document store for the layouts, and the
// window's services over them. The dialogs answer from the test's fields.
class ListWindowFixture : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    worker = intOf(QStringLiteral("select min(MITARBEITER_ID) from WORKER"));
    execAsOtherUser(QStringLiteral("insert into BRANCHE (BRANCHE_ID, BRANCHE) values (7, 'Maschinenbau')"));
    const struct {
      const char* firma;
      const char* ort;
    } rows[] = {{"Adler GmbH", "Köln"},
                {"Berg KG", "Bonn"},
                {"Clemens AG", "Köln"},
                {"Dorn OHG", "Bonn"},
                {"Eber GmbH", "Köln"}};
    for (const auto& r : rows) {
      const int id = newAddress(QString::fromUtf8(r.firma));
      execAsOtherUser(QStringLiteral("update ADRESSE set ORT = '%1', SPERRE_AUTHORITY = 0 where ADRESS_ID = %2")
                          .arg(QString::fromUtf8(r.ort))
                          .arg(id));
      addresses.append(id);
    }
    execAsOtherUser(QStringLiteral("update ADRESSE set SERVICENUMMER = %1, BRANCHE = 7 where ADRESS_ID = %2")
                        .arg(worker)
                        .arg(addresses.first()));

    procedures = std::make_unique<database::Tdb_STOREDPROC>(*session().IBOTransaction());
    DocumentStoreContext store;
    store.transaction = [this] { return session().IBOTransaction(); };
    store.procedures = [this] { return procedures.get(); };
    store.wordDocFolder = [this]() -> QString { return folder.path() + QLatin1Char('/'); };
    store.deleteOrphanCopies = [] { return true; };
    documents = std::make_unique<TvelmDocument>(store);
    documents->Start();

    services.documents = documents.get();
    services.cacheFolder = folder.filePath(QStringLiteral("cache"));
    services.programFolder = folder.path();
    services.loadQuery = [this](const QStringList& sql, grid::MemTable& table, bool copyStructure) {
      db::Statement statement(*session().IBOTransaction(), sql.join(QLatin1Char('\n')));
      db::Cursor cursor = statement.openCursor();
      grid::loadCursorToMemTable(cursor, table, copyStructure);
      return true;
    };
    services.prepareDataFieldColumns = [](bool, QList<ListDataFieldColumn>& columns) {
      columns.clear();
      return true;
    };
    services.makeLoader = [this]() -> std::unique_ptr<ListRowsLoader> {
      auto made = std::make_unique<TenantRowsLoader>(*session().IBOTransaction());
      loader = made.get();
      made->stoppedFlag = &loaderStopped;
      return made;
    };
    services.chooseSaveFile = [this](QWidget*, const QString& filter) {
      filters.append(filter);
      return chosenFile;
    };
    services.chooseOpenFile = services.chooseSaveFile;
    services.editFilter = [this](QWidget*, const grid::MemTable&, grid::TableFilter& filter) {
      filter = wantedFilter;
      return true;
    };
    services.printPreview = [this](QWidget*, const QString& file, const grid::ExportSelection& selection) {
      printed.append(file);
      printedRows.append(static_cast<int>(selection.rows.size()));
    };
    services.assistantSays = [this](const QString& gesture, const QString& text) {
      said.append(gesture + QLatin1Char(':') + text);
    };
  }

  void TearDown() override {
    documents.reset();
    procedures.reset();
    DataModuleFixture::TearDown();
  }

  // Runs the window for the list; `drive` acts on it once it shows its rows
  // and must close it.
  int run(const QString& name, const std::function<void(TQD_VMADRLST&)>& drive, int aktionId = 0) {
    TvmAdressList4 controller(services);
    controller.InfAktion.AKTION_ID = aktionId;
    controller.InfAktion.AKTION_NAME = name;
    controller.InfAktion.SQL = {QStringLiteral("SELECT ADRESSE.* FROM ADRESSE"), QString(),
                                QStringLiteral("ORDER BY ADRESSE.FIRMA")};
    controller.OnError = [this](const QString& text, bool) { errors.append(text); };
    controller.OnShown = [&drive](TQD_VMADRLST& window) {
      // The loader hands the rows over from the event loop.
      QTimer::singleShot(0, &window, [&drive, &window] { drive(window); });
    };
    return controller.Execute();
  }

  // The view's column of a table column name, -1 when not in the view.
  static int viewIndex(const TQD_VMADRLST& window, const char* name) {
    const int column = window.shownTable()->columnIndex(QString::fromLatin1(name));
    const auto& columns = window.listModel()->view().columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i].column == column) return static_cast<int>(i);
    return -1;
  }

  core::TIconHolder pictures;  // the program's pictures, as at its start
  QTemporaryDir folder{velmora::testing::tempDir() + QStringLiteral("/listwindow-XXXXXX")};
  std::unique_ptr<database::Tdb_STOREDPROC> procedures;
  std::unique_ptr<TvelmDocument> documents;
  ListWindowServices services;
  TenantRowsLoader* loader = nullptr;  // valid only while the window is open
  bool loaderStopped = false;
  QList<int> addresses;
  int worker = 0;
  QString chosenFile;
  QStringList filters;
  grid::TableFilter wantedFilter;
  QStringList printed;
  QList<int> printedRows;
  QStringList said;
  QStringList errors;
};

}  // namespace velmora::contacts::testing
