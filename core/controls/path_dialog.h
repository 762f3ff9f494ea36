#pragma once

#include "core/controls/folder_browser.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace velmora::core {

enum TRootItem { riMyComputer, riDesktop };

// The folder picker: shows a folder browser rooted at the computer (the
// file system's root) or at the desktop folder and answers the chosen
// folder in Directory.
class TPathDialog : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Title READ Title WRITE setTitle)
  Q_PROPERTY(QString Directory READ Directory WRITE setDirectory)
  Q_PROPERTY(bool ShowStatus READ ShowStatus WRITE setShowStatus)
  Q_PROPERTY(QString StatusText READ StatusText WRITE setStatusText)
  Q_PROPERTY(int Tag READ Tag WRITE setTag)

 public:
  using NotifyEvent = std::function<void(TPathDialog& sender)>;
  using SelectEvent = std::function<void(TPathDialog& sender, const QString& path)>;

  explicit TPathDialog(QObject* owner = nullptr);
  ~TPathDialog() override;

  QString Title() const { return title_; }
  void setTitle(const QString& title) { title_ = title; }
  QString Directory() const { return directory_; }
  // Drops one trailing "/" (not of the root "/"); an empty value means the
  // current folder. While the browser is open it selects the new folder.
  void setDirectory(const QString& directory);
  bool ShowStatus() const { return showStatus_; }
  void setShowStatus(bool show) { showStatus_ = show; }
  QString StatusText() const { return statusText_; }
  // Updates the status line of an open browser that shows one.
  void setStatusText(const QString& text);
  TRootItem RootItem() const { return rootItem_; }
  void setRootItem(TRootItem root) { rootItem_ = root; }
  int Tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Called once the browser is open (after the preselection) and whenever
  // the selection moves (with the selected folder, empty for none). An
  // exception in either is shown to the user and the browser stays open.
  NotifyEvent OnShow;
  SelectEvent OnSelect;

  // True when the user chose a folder; Directory then holds it. False when
  // cancelled or when the root folder does not exist; Directory keeps its
  // value.
  bool Execute();

  // The open browser, while Execute runs.
  FolderBrowser* browser() const { return browser_; }

 private:
  QString rootFolder() const;
  void browserOpened();
  void runEvent(const std::function<void()>& event);

  QString title_;
  QString directory_;
  bool showStatus_ = false;
  QString statusText_;
  TRootItem rootItem_ = riMyComputer;
  int tag_ = 0;
  QPointer<FolderBrowser> browser_;
};

}  // namespace velmora::core
