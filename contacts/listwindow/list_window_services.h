#pragma once

#include "platform/grid/export/table_export.h"
#include "platform/grid/memtable/mem_table.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace velmora::database {
class TvmCommonUserRights;
}

// What the address-list window and its controller use from the rest of the
// program: the stored lists' grid operations, the list loader, the
// selection service, the phone-campaign assistant, the document store and
// the dialogs that ask the user. The program fills it from those modules
// (list_window_module.cpp); tests give their own. A service left empty
// makes its command report that it is not available.
namespace velmora::contacts {

class TvelmDocument;

// One data-field column of a list, as the loader describes it.
struct ListDataFieldColumn {
  QString name;     // "vd" + running number
  int tag = 0;      // the data field's EIGENSCHAFT_ID
  QString caption;  // the field's name, with " (group)" when it has one
  bool hidden = true;
  int width = 150;
  QString fieldName;  // the table column: EIGENSCHAFT_NAME followed by the id
};

// A data-field column whose values the loader fills.
struct ListColumnToLoad {
  QString fieldName;
  int eigenschaftId = 0;
};

// The loader of one list: reads the list's rows on its own connection and
// hands the table to show to the main thread, first with the first rows
// (counter 300) and then complete (counter 600).
class ListRowsLoader : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  virtual void start(const QStringList& sql, bool loadDataFields, const QList<ListColumnToLoad>& columns) = 0;
  // Ends the load; the loader no longer touches its tables afterwards.
  virtual void stop() = 0;

 Q_SIGNALS:
  void rowsShown(velmora::grid::MemTable* shown, int counter);
  void loaded();
  void loadError(const QString& message);
  void missingColumn();
};

struct ListWindowServices {
  // Loads the result of the SQL into the table (with the result's columns
  // when copyStructure); false on a database error.
  std::function<bool(const QStringList& sql, grid::MemTable& table, bool copyStructure)> loadQuery;
  // The data-field columns of the list; false when they could not be read.
  std::function<bool(bool loadDataFields, QList<ListDataFieldColumn>& columns)> prepareDataFieldColumns;
  // Fills one data-field column of the shown table; false with a message.
  std::function<bool(grid::MemTable& table, int eigenschaftId, QString* error)> loadColumn;
  std::function<std::unique_ptr<ListRowsLoader>()> makeLoader;

  // The grid operations of the stored lists on the shown table's rows.
  std::function<void(grid::MemTable& table, const std::vector<int>& rows, int mode)> setAddressLock;
  // Fills the menu "Mitarbeiter zuweisen"; a click on an item assigns the
  // rows given then to its user in the table given then.
  std::function<void(QMenu* menu, std::function<grid::MemTable*()> table, std::function<std::vector<int>()> rows)>
      fillWorkerMenu;
  // Checks the user of the focused row (one row selected) or none.
  std::function<void(QMenu* menu, const grid::MemTable& table, int focusedRow, int selectedCount)> updateWorkerMenu;
  // Moves the main window to the address; true when found.
  std::function<bool(int adressId)> locateAddress;
  // The suitability report of the list.
  std::function<void(int aktionId, const grid::MemTable& table)> showSuitability;
  std::function<void(int aktionId, grid::MemTable& table, const std::function<void()>& beforeTableEmptied)>
      runPhoneCampaign;
  // The main window's navigation through the search result ("Weiter").
  std::function<void()> switchOnResultNavigation;

  // The SQL of the list's saved selection with other result columns (the
  // selection service s4m); empty with a message when it failed.
  std::function<QStringList(const QStringList& resultColumns, QString* error)> selectionSql;

  // The user options CC# (script mode: above 0 the window's scripter is the
  // current one) and CMode (1 shows the customising caption button).
  int scriptMode = 0;
  int customizeMode = 0;

  // Fires a script event ("List", "OnInit"); empty: no scripts.
  std::function<void(const QString& object, const QString& event)> scriptEvent;
  // The assistant character says the text with a gesture.
  std::function<void(const QString& gesture, const QString& text)> assistantSays;

  TvelmDocument* documents = nullptr;  // the layouts of the lists
  QString cacheFolder;                 // the layout saver's working folder
  QString programFolder;               // where prints are written
  database::TvmCommonUserRights* rights = nullptr;

  // The file dialogs; an empty answer cancels.
  std::function<QString(QWidget* parent, const QString& filter)> chooseSaveFile;
  std::function<QString(QWidget* parent, const QString& filter)> chooseOpenFile;
  // Shows the print preview of the rows (written before to the file).
  std::function<void(QWidget* parent, const QString& file, const grid::ExportSelection& rows)> printPreview;
  // Runs the grid's filter dialog; false when cancelled.
  std::function<bool(QWidget* parent, const grid::MemTable& table, grid::TableFilter& filter)> editFilter;
};

}  // namespace velmora::contacts
