#include "core/controls/path_dialog.h"

#include "core/controls/folder_browser.h"
#include "core/log/exception_message.h"
#include "platform/ui/message_service.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWidget>

namespace velmora::core {

namespace {

QWidget* ownerWindow(QObject* owner) {
  if (auto* widget = qobject_cast<QWidget*>(owner)) return widget->window();
  return QApplication::activeWindow();
}

}  // namespace

TPathDialog::TPathDialog(QObject* owner) : QObject(owner) {}

TPathDialog::~TPathDialog() = default;

void TPathDialog::setDirectory(const QString& directory) {
  QString value = directory;
  if (value.size() > 1 && value.endsWith(QLatin1Char('/'))) value.chop(1);
  if (value.isEmpty()) value = QDir::currentPath();
  directory_ = value;
  if (browser_) browser_->selectFolder(value);
}

void TPathDialog::setStatusText(const QString& text) {
  statusText_ = text;
  if (browser_ && showStatus_) browser_->setStatusText(text);
}

// The computer is the file system's root; the desktop is the user's desktop
// folder, which may be missing.
QString TPathDialog::rootFolder() const {
  if (rootItem_ == riMyComputer) return QDir::rootPath();
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return QFileInfo(desktop).isDir() ? desktop : QString();
}

bool TPathDialog::Execute() {
  const QString root = rootFolder();
  if (root.isEmpty()) return false;
  FolderBrowser browser(root, title_, showStatus_, ownerWindow(parent()));
  browser_ = &browser;
  connect(&browser, &FolderBrowser::opened, this, &TPathDialog::browserOpened);
  connect(&browser, &FolderBrowser::folderSelected, this, [this](const QString& path) {
    if (OnSelect) runEvent([this, path] { OnSelect(*this, path); });
  });
  const bool accepted = browser.exec() == QDialog::Accepted;
  const QString chosen = browser.selectedFolder();
  browser_ = nullptr;
  if (!accepted || chosen.isEmpty()) return false;
  directory_ = chosen;
  return true;
}

void TPathDialog::browserOpened() {
  setDirectory(directory_);
  if (showStatus_) browser_->setStatusText(statusText_);
  if (OnShow) runEvent([this] { OnShow(*this); });
}

void TPathDialog::runEvent(const std::function<void()>& event) {
  try {
    event();
  } catch (const std::exception& e) {
    ui::messageBox(ui::MessageKind::Error, QString(), exceptionMessage(e), ui::Button::Ok);
  }
}

}  // namespace velmora::core
