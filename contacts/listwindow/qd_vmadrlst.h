#pragma once

#include "contacts/listwindow/addon_grid.h"
#include "contacts/listwindow/command_panel.h"
#include "contacts/listwindow/list_columns.h"
#include "contacts/listwindow/list_layout_saver.h"
#include "contacts/listwindow/list_window_services.h"
#include "platform/grid/layout/grid_layout.h"
#include "platform/script/scripter.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace velmora::database {
class TvmSystemRights;
}
namespace velmora::grid {
class GridCardView;
class GridColumnChooser;
class GridTableView;
}  // namespace velmora::grid

// The address-list window "Adressliste": the addresses of a stored list (or
// of the current search result) in a grid with table and card view, side
// panels of command links, the tabs "Adressen", "Kontakte" and the add-on
// tabs, and the list's layout kept by the layout saver. Its modal result
// tells the caller what comes next: 1 show the addresses in the main
// window, 6 change the selection, 2 closed otherwise.
namespace velmora::contacts {

class CaptionedGridModel;

// The list a window shows.
struct ListWindowList {
  int AKTION_ID = 0;  // 0 for the current search result
  QString AKTION_NAME;
  QStringList SQL;  // the three lines SELECT, WHERE, ORDER
  QString SelectText, WhereText, OrderText;
};

class TQD_VMADRLST : public QDialog {
  Q_OBJECT

 public:
  enum Result { ShowInMainWindow = 1, Closed = 2, ChangeSelection = 6 };

  TQD_VMADRLST(const ListWindowServices& services, ListWindowList list, QWidget* parent = nullptr);
  ~TQD_VMADRLST() override;

  const ListWindowList& list() const { return list_; }
  QStringList GetListSQL() const { return list_.SQL; }

  // Runs one command word; false for an unknown or unavailable word.
  bool ExecuteCommand(const QString& word);

  // The rows to show: called by the loader's hand-over on the main thread.
  // The window shows the table until the next one replaces it; it adds the
  // lookup columns to it.
  void showRows(grid::MemTable* table);
  grid::MemTable* shownTable() const { return shown_; }

  // The data-field columns of the list (captions and tags) and whether the
  // grid shows them (the grid's tag).
  void setDataFieldColumns(const QList<ListDataFieldColumn>& columns);
  const QList<ListDataFieldColumn>& dataFieldColumns() const { return dataFields_; }
  int GridTag = 0;

  // The layout to apply when the rows arrive (a stored or a loaded one).
  void setPendingLayout(const grid::GridLayout& layout);
  // The grid's layout now (the pending one while no rows are shown).
  grid::GridLayout currentLayout() const;

  ListLookups& lookups() { return lookups_; }
  vmLstSaver& saver() { return saver_; }

  // The appointments tab; and a tab a script adds (null with the error box
  // when it could not be made).
  void LoadModuls();
  TAddOnGrid* CreateAddOnTab(const QString& caption);
  TAddOnGrid* addOnTab(const QString& caption) const;
  void hideContactsTab();

  // Called when the view's columns change (shown, moved, grouped).
  std::function<void()> onColumnsChanged;
  // Called when the window closes, before the layout is saved.
  std::function<void()> onClosing;

  // Parts for the tests and the controller.
  grid::GridModel* listModel() const;
  grid::GridTableView* listView() const { return listView_; }
  grid::GridCardView* cardView() const { return cardView_; }
  QTabWidget* pages() const { return pages_; }
  CommandPanel* panel(const QString& caption) const;
  QMenu* popupMenu() const { return popup_; }
  const grid::MemTable& contactsTable() const { return contact_.DataSet(); }
  bool fullScreen() const { return fullScreen_; }
  // The image between the panels and the grid: a click toggles full screen.
  QToolButton* moveImage() const { return moveImage_; }
  // The open column customising window, null while closed.
  grid::GridColumnChooser* columnCustomizing() const;
  // The caption button "C" of the customize manager.
  QToolButton* customizeButton() const { return customizeButton_; }
  // The scripter the window's scripts run in (CC# above 0).
  script::Scripter& formScripter() { return formScripter_; }
  bool cardShown() const;
  // The table rows of the selected grid rows (the focused row when none is selected).
  std::vector<int> selectedRows() const;
  // Prepares the popup for the focused row (as a right click does).
  void preparePopup();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void buildPanels(QWidget* side);
  void buildPopup();
  void bindRights();
  void pageChanging(int index);
  void showListState();
  void showAddOnState();
  bool switchFilterOff();
  void toggleFooter();
  void showCard(bool card);
  void ToggleFullScreen();
  void editColumns();
  void openCustomizing();
  void endCustomizing();
  void registerForScripts();
  void showMoveImage(const QString& pictureName);
  void editFilter();
  void saveListFile();
  void openListFile();
  void exportActive(grid::ExportFormat format);
  void PrintViaExcel();
  void editSelection();
  void showInDesk();
  void setLock(int mode);
  void runCampaign();
  void showSuitability();
  void refreshRows();
  void saveLayout();
  void moduleError(const QString& where, const QString& message);
  // The grid and rows of the active tab.
  grid::GridModel* activeModel() const;
  QString captionOf(const grid::MemTable& table, int column) const;
  int focusedTableRow() const;

  const ListWindowServices& services_;
  ListWindowList list_;
  ListLookups lookups_;
  vmLstSaver saver_;
  TvmContact contact_;
  std::vector<std::unique_ptr<TAddOnGrid>> addOns_;
  QHash<QString, QString> dataFieldCaptions_;  // by upper-case field name
  QList<ListDataFieldColumn> dataFields_;
  grid::GridLayout pendingLayout_;
  bool hasPendingLayout_ = false;

  grid::MemTable* shown_ = nullptr;
  CaptionedGridModel* model_ = nullptr;
  CaptionedGridModel* contactModel_ = nullptr;
  grid::GridTableView* listView_ = nullptr;
  grid::GridTableView* contactView_ = nullptr;
  grid::GridCardView* cardView_ = nullptr;
  QStackedWidget* listStack_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* sidePanels_ = nullptr;
  QHash<QString, CommandPanel*> panels_;
  QMenu* popup_ = nullptr;
  QMenu* workerMenu_ = nullptr;
  QAction* deactivateItem_ = nullptr;
  QAction* activateItem_ = nullptr;
  QAction* footerItem_ = nullptr;
  QPushButton* weiter_ = nullptr;
  QToolButton* moveImage_ = nullptr;
  QToolButton* customizeButton_ = nullptr;
  QPointer<grid::GridColumnChooser> customizing_;
  script::Scripter formScripter_;
  std::unique_ptr<database::TvmSystemRights> rights_;
  int lastPage_ = 0;
  bool pageChangeSuspended_ = false;
  bool applyingRows_ = false;  // the rows change, not the user's view
  bool fullScreen_ = false;
  bool closed_ = false;
};

}  // namespace velmora::contacts
