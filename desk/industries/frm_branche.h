#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace velmora::database {
class TSYSTEMDATA;
}
namespace velmora::dataset {
class DataSource;
class DBEdit;
class DatasetModel;
}  // namespace velmora::dataset

// "Branchen": the tenant's list of industries (the session's BRANCHE), the
// values an address's industry field chooses from. Made for one modal
// showing by its caller.
//
// States, switched by the two page books together: list (page "Liste" with
// the grid; new, change, delete, close) and edit (page "Vorgabe": name and
// description of a new or changed industry; "Weiter" saves, "Zurück"
// discards). Every way of closing while an industry is being edited asks
// whether to discard it; whenever the form closes, `industriesChanged` lets
// the main window read its industry lists again.
namespace velmora::desk {

class Tfrm_branche : public QDialog {
  Q_OBJECT

 public:
  // FormCreate.
  explicit Tfrm_branche(database::TSYSTEMDATA& session, QWidget* parent = nullptr);
  ~Tfrm_branche() override;

  QStackedWidget* area_view = nullptr;  // pages "Liste" and "Vorgabe"
  QTableView* cxGrid1DBTableView1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction *Neu1 = nullptr, *ndern1 = nullptr, *Lschen1 = nullptr, *Allesloeschen1 = nullptr;
  dataset::DBEdit *branche = nullptr, *beschreibung = nullptr;
  QPushButton* btn_import = nullptr;
  QStackedWidget* area_btn = nullptr;  // pages "Liste" and "Vorgabe"
  QPushButton *btn_new = nullptr, *btn_edit = nullptr, *btn_del = nullptr, *btn_close = nullptr;
  QPushButton *btn_save = nullptr, *btn_cancel = nullptr;
  dataset::DataSource* ds_branche = nullptr;

  // The hint bubble of the input check (beside the control by default).
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;
  // Run whenever the form closes: the main window's industry lists read again.
  std::function<void()> industriesChanged;
  // The main window's "Standard Branchenschlüssel importieren"; without it
  // the form's import button is disabled.
  std::function<void()> importStandardIndustries;

  bool isEditing() const;
  void done(int result) override;

 public Q_SLOTS:
  void btn_newClick();
  void btn_editClick();
  void btn_delClick();
  void btn_saveClick();
  void btn_cancelClick();
  void Allesloeschen1Click();
  void btn_importClick();
  void ds_brancheDataChange();

 private:
  void buildListPage(QWidget* page);
  void buildEditPage(QWidget* page);
  void buildButtons();
  void showPages(int page);
  // "Änderungen zurücksetzen?": Yes cancels the row and shows the list.
  bool askRevert();
  void reopen();
  void answerConflict();

  database::TSYSTEMDATA& session_;
  dataset::DatasetModel* model_ = nullptr;
};

}  // namespace velmora::desk
