#include "core/help/html_help.h"

#include "core/forms/help_topics.h"
#include "core/help/help_window.h"
#include "platform/os/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace velmora::core {

namespace {

const QString kStartPage = QStringLiteral("index.html");

QPointer<THelpWindow>& helpWindow() {
  static QPointer<THelpWindow> window;
  return window;
}

}  // namespace

QString helpFolder() { return QDir(os::programFolder()).filePath(QStringLiteral("Help")); }

bool HtmlHelpInstalled() { return QFileInfo(QDir(helpFolder()).filePath(kStartPage)).isFile(); }

bool installHtmlHelp() {
  if (!HtmlHelpInstalled()) {
    setHtmlHelpViewer(nullptr);
    return false;
  }
  setHtmlHelpViewer([](const QString& topic) { ShowHelpPage(topic); });
  return true;
}

bool ShowHelpPage(const QString& pageFile) {
  QPointer<THelpWindow>& window = helpWindow();
  if (window.isNull()) {
    window = new THelpWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  if (!window->showPage(pageFile) && !window->showPage(kStartPage)) {
    delete window.data();
    return false;
  }
  window->show();
  window->raise();
  window->activateWindow();
  return true;
}

THelpWindow* openHelpWindow() { return helpWindow().data(); }

void closeHelpWindow() { delete helpWindow().data(); }

}  // namespace velmora::core
