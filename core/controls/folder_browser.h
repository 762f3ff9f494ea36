#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace velmora::core {

// The folder browser of TPathDialog: a tree of the folders below a root
// folder with the dialog's title above it, an optional status line, "OK"
// and "Abbrechen". Only folders of the file system can be chosen.
class FolderBrowser : public QDialog {
  Q_OBJECT

 public:
  FolderBrowser(const QString& rootFolder, const QString& title, bool showStatus, QWidget* owner);

  // Selects the folder when it lies below the root; false otherwise.
  bool selectFolder(const QString& path);
  // The selected folder; empty when none is selected.
  QString selectedFolder() const;
  void setStatusText(const QString& text);
  QString statusText() const;

 Q_SIGNALS:
  // The browser is on the screen.
  void opened();
  // The selection moved to the folder (empty when nothing is selected).
  void folderSelected(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void currentChanged();

  QString root_;
  QFileSystemModel* model_ = nullptr;
  QTreeView* tree_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool announced_ = false;
};

}  // namespace velmora::core
