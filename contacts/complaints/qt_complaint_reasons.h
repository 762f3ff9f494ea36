#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace velmora::database {
class TStringsData;
}

namespace velmora::contacts {

// "Reklamationsgründe": the editor of the shared list of complaint reasons
// (Strings rows of OBJECT 0: STR1 the text, STR2 empty, ID -1). Three pages:
// the list (new, change, delete, close), the edit page of one reason ("Weiter"
// stores it, "Zurück" discards) and a help page. Closing closes the Strings
// object's selection.
class Tqt_complaint_reasons : public QDialog {
  Q_OBJECT

 public:
  enum Page { ListPage = 0, EditPage = 1, HelpPage = 2 };

  explicit Tqt_complaint_reasons(database::TStringsData& reasons, QWidget* parent = nullptr);
  ~Tqt_complaint_reasons() override;

  Page currentPage() const;
  // The row of the reason with this text in the grid selected; false when none.
  bool selectReason(const QString& text);

  // How a refused input is pointed out; tests record it.
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;

  void done(int result) override;

  QTreeWidget* grid = nullptr;
  QPushButton *btn_new = nullptr, *btn_edit = nullptr, *btn_del = nullptr, *btn_close = nullptr;
  QLineEdit* edt_reason = nullptr;
  QLabel* HTMLabel1 = nullptr;
  QPushButton *btn_save = nullptr, *btn_back = nullptr, *btn_helpback = nullptr;

 public Q_SLOTS:
  void btn_newClick();
  void btn_editClick();
  void btn_delClick();
  void btn_saveClick();
  void btn_backClick();
  void showHelp();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FormCreate();
  void buildLayout();
  void showPage(Page page);
  void listReasons();
  int selectedId() const;  // STR_ID of the selected reason; -1 when none

  database::TStringsData& reasons_;
  QStackedWidget* pages_ = nullptr;
  bool changing_ = false;  // the edit page changes the selected reason
  int changedId_ = -1;
};

// The explanation of the edit page (HTML, translated).
QString complaintReasonHelpText();

}  // namespace velmora::contacts
