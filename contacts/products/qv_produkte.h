#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class QStackedWidget;
class QTableView;

namespace velmora::database {
class TSYSTEMDATA;
}
namespace velmora::dataset {
class DBEdit;
class DataSource;
class Dataset;
class DatasetModel;
}  // namespace velmora::dataset

namespace velmora::contacts {

class TPriceEdit;

// "Produkte": the master data of the products (the session's PRODUKT table):
// a list page (new, change, delete, close) and an edit page with the name
// and the unit price. "Weiter" checks and posts; "Zurück" and every way of
// closing the view while a product is edited ask "Änderungen
// zurücksetzen?", and "Nein" keeps the product on the edit page (the view
// stays open). A post that another user's change refused closes the view
// and refreshes the session.
class Tqv_produkte : public QDialog {
  Q_OBJECT

 public:
  enum Page { ListPage = 0, EditPage = 1 };

  explicit Tqv_produkte(database::TSYSTEMDATA& session, QWidget* parent = nullptr);
  ~Tqv_produkte() override;

  Page currentPage() const;
  bool isEditing() const;

  // How a refused input is pointed out; tests record it.
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;

  void done(int result) override;

  QTableView* grid = nullptr;
  QPushButton *btn_new = nullptr, *btn_edit = nullptr, *btn_del = nullptr, *btn_close = nullptr;
  dataset::DBEdit* produktname = nullptr;
  TPriceEdit* preis = nullptr;
  QPushButton *btn_save = nullptr, *btn_cancel = nullptr;

 public Q_SLOTS:
  void btn_newClick();
  void btn_editClick();
  void btn_delClick();
  void btn_saveClick();
  void btn_cancelClick();

 private:
  void FormCreate();
  void buildLayout();
  QWidget* buildHeader();
  void showPage(Page page);
  void updateListButtons();
  // "Änderungen zurücksetzen?": Yes cancels the row and shows the list.
  bool askRevert();
  void answerConflict();
  dataset::Dataset& products() const;

  database::TSYSTEMDATA& session_;
  dataset::DataSource* source_ = nullptr;
  dataset::DatasetModel* model_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QStackedWidget* buttons_ = nullptr;
};

// "Produkte" over the session of the running program, modal; released when
// it closes. Without a session the program log says why.
void ShowProducts();

}  // namespace velmora::contacts
