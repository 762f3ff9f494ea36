#pragma once

#include "contacts/searchdialog/quick_conditions.h"
#include "platform/querybuilder/query_builder.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace velmora::database {
class TvmCommonUserRights;
class TvmSystemRights;
}  // namespace velmora::database
namespace velmora::db {
class Transaction;
}
namespace velmora::dataset {
class Dataset;
class DatasetModel;
}  // namespace velmora::dataset
namespace velmora::querybuilder {
class ConditionsPanel;
}

// "Adresse suchen..." (title "Suchen && Selektieren"): finds addresses by
// the quick fields and the free conditions of the query panel, shows the
// hits, jumps to one in the main window, and stores the selection as an
// address list or changes the selection of the list it edits. One instance
// lives for the whole program run.
namespace velmora::contacts {

// What the dialog asks of the program around it; each may stay empty.
struct SearchDialogServices {
  // The query builder's structure: model files, data fields, person fields.
  std::function<std::unique_ptr<querybuilder::Structure>(QString* error)> loadStructure;
  // Moves the main address dataset to the address; false when it is not there.
  std::function<bool(int AdressId)> locateAddress;
  std::function<void()> refreshDatabases;  // TSYSTEMDATA.RefreshDatabases
  // Switches the main window's search-result navigation on and hands it the
  // selection with the fields of a stored list (the SQL lines with the
  // values as checked literals).
  std::function<void(const QStringList& sql)> activateSearchResult;
  // The phone-number search; true when it ended with OK. Empty: the phone
  // button stays hidden.
  std::function<bool()> phoneNumberSearch;
  // The assistant character's gesture and, when not empty, its words.
  std::function<void(const QString& gesture, const QString& text)> assistant;
};

class Tfrm_suchen : public QDialog {
  Q_OBJECT

 public:
  // The result query runs on `transaction` (the session's).
  Tfrm_suchen(db::Transaction& transaction, SearchDialogServices services,
              database::TvmCommonUserRights* rights = nullptr, QWidget* parent = nullptr);
  ~Tfrm_suchen() override;

  // The button "Liste erstellen..." carries the mode (property "listMode",
  // apart from the rights' tag): 0 create, 1 change the selection of the
  // list being edited.
  enum ListMode { CreateList = 0, ChangeList = 1 };
  bool inEditMode() const;

  // The search (SpeedButton55Click); DoSearch is the main window's name.
  void DoSearch() { SpeedButton55Click(); }
  void PrepareDialog() {}
  void ReleaseDialog() {}
  // The result's rows; -1 while the query is closed.
  int resultCount() const;
  bool personColumnsShown() const;
  QString statusText() const;

  querybuilder::QueryBuilder* builder() const { return builder_.get(); }
  querybuilder::ConditionsPanel* panel() const { return panel_; }
  dataset::Dataset& resultQuery() const { return *result_; }
  QuickFieldTexts quickFieldTexts() const;
  void setQuickFieldTexts(const QuickFieldTexts& texts);
  QuickConditionNames& conditionNames() { return names_; }

  QLineEdit *firma = nullptr, *strasse = nullptr, *plz = nullptr, *ort = nullptr, *enummer = nullptr,
            *telefon = nullptr, *vorname = nullptr, *nachname = nullptr;
  QPushButton *btn_suchen = nullptr, *btn_maske = nullptr, *btn_telefon = nullptr, *btn_anzeigen = nullptr,
              *btn_liste = nullptr, *btn_ende = nullptr;
  QTableView* grid = nullptr;
  QWidget* buttonPanel = nullptr;

 public Q_SLOTS:
  void SpeedButton55Click();
  void SpeedButton16Click();
  void Button4Click();
  void endeClick();
  void btn_telefonClick();
  void ShowCreateListHint();
  void ds_searchDataChange();

 Q_SIGNALS:
  // The list button was pressed; the list storage of the program answers
  // (creating or changing the list in the dialog's own list info).
  void listRequested();

 public:
  // Reloads the structure (at creation and on "Suchmaske löschen"); an
  // error disables the panel and shows the module error.
  void ReloadStructure();
  void FormShow();
  // The dialog's state into "xchange.tmp" through the service s4s, and back
  // (the structure reloaded, the state loaded, the search run). Both throw
  // when the service is missing or the file cannot be written or read.
  void SaveSearchState();
  void LoadSearchState();
  // Resets "Liste erstellen..." to create mode.
  void ResetListButton();
  // Edit mode with the list's caption and title (the list window's
  // "Selektion ändern...").
  void EnterEditMode(const QString& listName);
  // After a failed store the list button stays disabled until the dialog
  // is shown anew.
  void setListButtonEnabledAfterFailure(bool enabled);
  // The module error box ("In einem Modul ... deaktiviert.").
  void moduleError(const QString& module);
  // Called instead of showing the edited list again on "Schließen" in edit
  // mode; the list storage fills it.
  std::function<void()> returnToEditedList;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void buildPanel();
  void registerRights();
  // The column of a field of the result; -1 without one.
  int columnOf(const QString& field) const;
  void showResultRows();
  void fitColumns();
  void locateHit(int AdressId);
  QStringList literalSql() const;
  void setStatus(const QString& text);

  db::Transaction& transaction_;
  SearchDialogServices services_;
  database::TvmCommonUserRights* rights_ = nullptr;
  std::unique_ptr<database::TvmSystemRights> formRights_;
  std::unique_ptr<querybuilder::Structure> structure_;
  std::unique_ptr<querybuilder::QueryBuilder> builder_;
  querybuilder::ConditionsPanel* panel_ = nullptr;
  QWidget* panelHost_ = nullptr;
  QuickConditionNames names_;
  dataset::Dataset* result_ = nullptr;
  dataset::DatasetModel* model_ = nullptr;
  QLabel* status_ = nullptr;
  bool personColumns_ = false;
  bool listFailed_ = false;
};

}  // namespace velmora::contacts
