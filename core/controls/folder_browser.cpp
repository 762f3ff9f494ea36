#include "core/controls/folder_browser.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace velmora::core {

namespace {

bool isBelow(const QString& path, const QString& root) {
  if (path == root) return true;
  const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  return path.startsWith(prefix);
}

}  // namespace

FolderBrowser::FolderBrowser(const QString& rootFolder, const QString& title, bool showStatus, QWidget* owner)
    : QDialog(owner),
      root_(QDir::cleanPath(rootFolder)),
      model_(new QFileSystemModel(this)),
      tree_(new QTreeView(this)),
      status_(new QLabel(this)),
      ok_(nullptr) {
  setObjectName(QStringLiteral("FolderBrowser"));
  setWindowTitle(QStringLiteral("Ordner suchen"));
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(root_);
  tree_->setModel(model_);
  tree_->setRootIndex(model_->index(root_));
  tree_->setHeaderHidden(true);
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);

  auto* heading = new QLabel(title, this);
  heading->setWordWrap(true);
  status_->setObjectName(QStringLiteral("StatusText"));
  status_->setVisible(showStatus);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  ok_->setEnabled(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &FolderBrowser::currentChanged);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(status_);
  layout->addWidget(tree_, 1);
  layout->addWidget(buttons);
  resize(360, 420);
}

bool FolderBrowser::selectFolder(const QString& path) {
  const QString folder = QDir::cleanPath(path);
  if (!isBelow(folder, root_) || !QFileInfo(folder).isDir()) return false;
  const QModelIndex index = model_->index(folder);
  if (!index.isValid()) return false;
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
  return true;
}

QString FolderBrowser::selectedFolder() const {
  const QModelIndex index = tree_->currentIndex();
  return index.isValid() && model_->isDir(index) ? model_->filePath(index) : QString();
}

void FolderBrowser::setStatusText(const QString& text) { status_->setText(text); }

QString FolderBrowser::statusText() const { return status_->text(); }

void FolderBrowser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (announced_) return;
  announced_ = true;
  Q_EMIT opened();
}

void FolderBrowser::currentChanged() {
  const QString folder = selectedFolder();
  ok_->setEnabled(!folder.isEmpty());
  Q_EMIT folderSelected(folder);
}

}  // namespace velmora::core
