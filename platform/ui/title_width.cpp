#include "platform/ui/title_width.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace velmora::ui {

int titleBarWidth(const QWidget& window) {
  // The window icon and the buttons to minimise, maximise and close.
  constexpr int kTitleBarControls = 120;
  QString shown = window.windowTitle();
  const QString application = QGuiApplication::applicationDisplayName();
  if (!application.isEmpty() && !shown.endsWith(application))
    shown += (shown.isEmpty() ? QString() : QStringLiteral(" — ")) + application;
  QFont bold = window.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(shown) + kTitleBarControls;
}

void widenForTitle(QWidget& window) { window.setMinimumWidth(std::max(window.minimumWidth(), titleBarWidth(window))); }

}  // namespace velmora::ui
