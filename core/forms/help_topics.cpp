#include "core/forms/help_topics.h"

#include "platform/ini/ini_file.h"
#include "platform/os/folders.h"

#include <QDir>

#include <exception>
#include <utility>

namespace velmora::core {

namespace {

const QString kDefaultTopic = QStringLiteral("desktop.html");

HtmlHelpViewer& installedViewer() {
  static HtmlHelpViewer viewer;
  return viewer;
}

void showHelpTopic(int helpContext) {
  const HtmlHelpViewer& viewer = installedViewer();
  if (viewer) viewer(GetHelpTopic(helpContext));
}

}  // namespace

QString GetHelpTopic(int helpContext) {
  try {
    const QString path = QDir(os::programFolder()).filePath(QStringLiteral("helpsys.ini"));
    const QString topic =
        ini::IniFile(path).ReadString(QStringLiteral("HELPCONTEXT"), QString::number(helpContext), QString());
    return topic.isEmpty() ? kDefaultTopic : topic;
  } catch (const std::exception&) {
    return kDefaultTopic;
  }
}

void setHtmlHelpViewer(HtmlHelpViewer viewer) { installedViewer() = std::move(viewer); }

bool HtmlHelpAvailable() { return static_cast<bool>(installedViewer()); }

void HelpContextCallback(int helpContext) { showHelpTopic(helpContext); }

void HelpContextCallback2(int helpContext) { showHelpTopic(helpContext); }

}  // namespace velmora::core
