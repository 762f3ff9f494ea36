#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeView;
class QWidget;

namespace velmora::contacts {

// "Dokument ablegen": the user picks a file in a folder tree and its file
// list and gives it a description. The last folder and the descriptions
// entered are kept under the settings key given (the user's workstation key).
class Tqd_getdocument : public QDialog {
  Q_OBJECT

 public:
  Tqd_getdocument(const QString& settingsKey, QWidget* parent = nullptr);
  ~Tqd_getdocument() override;

  QLabel* lbl_object;  // "Kontakt"
  QLabel* lbl_title;   // "Dokument ablegen"
  QTreeView* ShellTreeView1;
  QListView* ShellListView1;    // icons and list
  QTreeView* ShellReportView1;  // the same list as a report
  QLineEdit* doc_filename;
  QLineEdit* doc_path;
  QComboBox* doc_descr;
  QPushButton* btn_weiter;
  QPushButton* btn_zurueck;
  QToolButton* btn_icons;
  QToolButton* btn_list;
  QToolButton* btn_report;
  QToolButton* btn_up;
  QToolButton* btn_autodescr;
  QToolButton* btn_manualdescr;

  bool AutoDescription = true;

  // How a refused choice is shown (the hint bubble at the list's corner by
  // default); tests record it.
  std::function<void(const QString& title, const QString& text)> showBubble;

  QString FileName() const;
  QString Description() const;

  // Shows the folder's files (and selects the folder in the tree).
  void openFolder(const QString& folder);
  // Picks an entry of the file list as the user's click does.
  void selectEntry(const QString& path);
  // "Weiter": checks the choice and closes with OK when it holds.
  void WeiterClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void buildLayout();
  void readSettings();
  void writeSettings() const;
  void entrySelected(const QModelIndex& index);
  void setViewStyle(int style);

  QString settingsKey_;
  QFileSystemModel* folders_;
  QFileSystemModel* files_;
  QStackedWidget* views_;
  QWidget* listPanel_;
};

}  // namespace velmora::contacts
