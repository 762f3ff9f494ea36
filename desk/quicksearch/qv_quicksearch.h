#pragma once

#include "desk/quicksearch/quick_search_queries.h"
#include "platform/grid/layout/grid_layout.h"
#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_view.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace velmora::db {
class Transaction;
}

namespace velmora::grid {
class GridModel;
class GridTableView;
}  // namespace velmora::grid

// The quick address search "Adresse suchen": the company addresses or the
// contact persons, searched either by jumping through the sorted list as the
// user types or, with "Tolerante Suche", by a query for the names that
// contain the text. Lives for one modal run on the session's transaction.
//
// A long list is shown in two steps: the first rows the server gives at
// once, then the complete list, read and put in order on a worker thread.
// A jump typed before the complete list is there waits for it and is made
// in it. The tolerant search runs on a worker thread too; a newer text
// replaces a search still running.
namespace velmora::desk {

struct TQuickSearchResult;
class QuickSearchListThread;

class Tqv_quicksearch : public QDialog {
  Q_OBJECT

 public:
  // The styp entries.
  enum SearchIn { Firmenadressen = 0, Personen = 1 };

  // How a worker thread reads a list: every row of it (an empty text) or
  // the tolerant search's hits.
  using ListReader = std::function<std::shared_ptr<grid::MemTable>(db::Transaction&, SearchIn, const QuickSearchRead&)>;
  static ListReader defaultListReader();

  explicit Tqv_quicksearch(db::Transaction& transaction, QWidget* parent = nullptr,
                           ListReader reader = defaultListReader());
  ~Tqv_quicksearch() override;

  // The search for a key typed into searchtxt (the text as it will be:
  // without its last character for Backspace, else with the key appended;
  // NUL characters dropped). An empty text does nothing.
  void searchtxtKeyPress(QChar key);
  // The hit of the shown list's current row; nullptr without one.
  std::unique_ptr<TQuickSearchResult> currentHit() const;
  // The rows of the shown list.
  int shownRowCount() const;
  // A worker still reads the complete list or a tolerant search's hits.
  bool busy() const { return listLoad_ != nullptr || search_ != nullptr; }

  QComboBox* styp;
  QLineEdit* searchtxt;
  QCheckBox* tolerant;  // "Tolerante Suche"
  QWidget* hintPanel;   // "Der Suchtext wird in der ersten Spalte gesucht. " with its picture
  QStackedWidget* views;
  grid::GridTableView* ViewFirma;
  grid::GridTableView* ViewPersonen;
  QPushButton* btn_weiter;   // "Weiter"
  QPushButton* btn_zurueck;  // "Zurück"
  QPushButton* Button3;      // "Einstellungen speichern"

 public Q_SLOTS:
  void stypChange();
  void tolerantClick();
  void Button3Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void LoadFirma();
  void LoadPersonen();
  void showTable(grid::GridModel& model, std::shared_ptr<grid::MemTable> table);
  void loadList(SearchIn which);
  void tolerantSearch(const QString& text);
  grid::GridModel& modelOf(SearchIn which) const;
  SearchIn shownList() const;
  QuickSearchListThread* startWorker(SearchIn which, const QString& containing, bool search);
  void rowsArrived(SearchIn which, std::shared_ptr<grid::MemTable> table, grid::TableViewRows rows,
                   const grid::TableViewDefinition& sortedFor, bool search);
  void workerFailed(SearchIn which, const QString& message);
  void stopWorkers();
  void emptyList(grid::GridModel& model);
  void restoreLayouts();
  grid::GridTableView& shownView() const;

  db::Transaction& transaction_;
  grid::GridModel* companies_;
  grid::GridModel* persons_;
  // The kept layouts, until the first table of each grid arrives.
  std::optional<grid::GridLayout> companyLayout_;
  std::optional<grid::GridLayout> personLayout_;
  ListReader reader_;
  QuickSearchListThread* listLoad_ = nullptr;  // reading the complete list
  QuickSearchListThread* search_ = nullptr;    // the tolerant search running
  QString pendingJump_;                        // typed before the complete list arrived
};

}  // namespace velmora::desk
