#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTextBrowser;

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database
namespace velmora::dataset {
class DataSource;
class DBEdit;
class DatasetModel;
}  // namespace velmora::dataset

// "Adressarten bearbeiten": the master-data editor of the address types
// (TDATA.DB_ADRART). Made for one modal showing by its caller.
//
// States, switched by the two page books together: list (page "Vorgabe":
// the types, new, change, delete, close) and edit (page "Edit": the name of
// a new or changed type, "Weiter" saves, "Zurück" discards). Closing the
// form while a type is being edited asks whether to discard it; on closing,
// the card's address-type choice box is read again (TDATA hook
// reloadAddressTypes).
namespace velmora::desk {

class Tqv_adressart : public QDialog {
  Q_OBJECT

 public:
  // FormCreate.
  Tqv_adressart(database::TDATA& addressData, database::TSYSTEMDATA& session, QWidget* parent = nullptr);
  ~Tqv_adressart() override;

  QLabel* Image1 = nullptr;
  QStackedWidget* area_view = nullptr;  // pages "Vorgabe" and "Edit"
  QTableView* cxGrid1DBTableView1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction *Neu1 = nullptr, *ndern1 = nullptr, *Lschen1 = nullptr;
  dataset::DBEdit* bez = nullptr;
  QTextBrowser* HTMLabel1 = nullptr;
  QStackedWidget* area_btn = nullptr;  // pages "Vorgabe" and "Edit"
  QPushButton *btn_new = nullptr, *btn_edit = nullptr, *btn_del = nullptr, *btn_back = nullptr;
  QPushButton *btn_save = nullptr, *btn_cancel = nullptr;
  dataset::DataSource* ds_datenbank = nullptr;

  // The hint bubble of the input check (ShowBubbleAtControl by default).
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;

  bool isEditing() const;

  // Every way of closing (Schließen, Escape, the title bar) ends here: while
  // a type is being edited the discard question comes first and "Nein"
  // keeps the form open.
  void done(int result) override;

 public Q_SLOTS:
  void FormShow();
  void FormResize();
  void btn_newClick();
  void btn_editClick();
  void btn_delClick();
  void btn_saveClick();
  void btn_cancelClick();
  void btn_backClick();
  void ds_datenbankDataChange();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildHeader();
  void buildListPage(QWidget* page);
  void buildEditPage(QWidget* page);
  void buildButtons();
  void showPages(int page);
  // "Änderungen zurücksetzen?": Yes shows the list and cancels the row.
  bool askRevert();
  // The post did not happen because another user was first: the shared
  // message, the session's data read again, and the form closes.
  void answerConflict();

  database::TDATA& data_;
  database::TSYSTEMDATA& session_;
  dataset::DatasetModel* model_ = nullptr;
  QString rememberedName_;  // the type's name when editing began
};

// The help text of the edit page (HTML, translated).
QString addressTypesHelpText();

}  // namespace velmora::desk
