#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace velmora::database {
class TSYSTEMDATA;
}
namespace velmora::dataset {
class DBCheckBox;
class DBEdit;
class DataSource;
class Dataset;
class DatasetModel;
}  // namespace velmora::dataset

// "Adressliste(n)": the stored address lists (the session's AKTION table).
// The overview lists them; the edit page changes a list's name, owner and
// action-list flag. A list is created by hand, changed, deleted or opened
// (modal result 4, "retry", with the chosen list's id); a phone campaign's
// links are removed, or all addresses of a list deleted, on the keys of the
// list's addresses read when the button is pressed.
namespace velmora::contacts {

struct ListWorkResult;

class Tqv_kdrliste : public QDialog {
  Q_OBJECT

 public:
  enum Page { OverviewPage = 0, EditPage = 1 };
  static constexpr int OpenListResult = 4;

  explicit Tqv_kdrliste(database::TSYSTEMDATA& session, QWidget* parent = nullptr);
  ~Tqv_kdrliste() override;

  Page currentPage() const;
  bool isEditing() const;
  // The list of the current row; -1 without one.
  int currentAktionId() const;
  int chosenAktionId() const { return chosen_; }

  // How a refused input is pointed out; tests record it.
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;
  // The workers behind the two address buttons (the campaign helpers by
  // default); tests may record.
  std::function<ListWorkResult(int AktionId, const std::vector<int>& keys, std::function<void(bool&)> progress)>
      removeCampaign;
  std::function<ListWorkResult(const std::vector<int>& keys, std::function<void(bool&)> progress)> deleteAddresses;

  void done(int result) override;

  QTableView* grid = nullptr;
  QPushButton *btn_newap = nullptr, *btn_edit = nullptr, *btn_delete = nullptr, *btn_kdropen = nullptr,
              *btn_close = nullptr, *btn_weiter = nullptr, *btn_zurueck = nullptr, *Button1 = nullptr,
              *Button2 = nullptr;
  dataset::DBEdit* AKTION_NAME = nullptr;
  QComboBox* mitarbeiter = nullptr;
  QLabel *created = nullptr, *updated = nullptr, *campaignText = nullptr;
  dataset::DBCheckBox* aklist = nullptr;
  QProgressBar* progress = nullptr;

 public Q_SLOTS:
  void btn_newapClick();
  void btn_editClick();
  void Button5Click();
  void btn_zurueckClick();
  void btn_deleteClick();
  void btn_kdropenClick();
  void Button1Click();
  void Button2Click();

 private:
  void buildLayout();
  QWidget* buildEditPage();
  void showPage(Page page);
  void updateButtons();
  void fillWorkers();
  void showDates();
  void mitarbeiterChange(int index);
  bool post();
  bool askRevert();
  void answerConflict();
  void setBusy(bool busy);
  // The keys of the current list's addresses; empty (and logged) on an error.
  std::vector<int> currentKeys();
  void WorkerProgress(bool& Continue);
  dataset::Dataset& lists() const;

  database::TSYSTEMDATA& session_;
  dataset::DataSource* source_ = nullptr;
  dataset::DatasetModel* model_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QStackedWidget* buttons_ = nullptr;
  int chosen_ = -1;
};

}  // namespace velmora::contacts
