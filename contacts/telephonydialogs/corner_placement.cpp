/*
 * Computes the top left corner for a small window from its work area and size: in an area of 1920
 * by 1040 at 0,0 a window of 300 by 200 goes to 1595,750.
 */
#include "contacts/telephonydialogs/corner_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velmora::contacts {

QPoint cornerPosition(const QRect& workArea, const QSize& windowSize) {
  return {workArea.x() + workArea.width() - kCornerRightGap - windowSize.width(),
          workArea.y() + workArea.height() - kCornerBottomGap - windowSize.height()};
}

QRect workAreaOf(const QWidget* widget) {
  const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

}  // namespace velmora::contacts
