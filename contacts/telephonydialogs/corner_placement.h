#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the small telephony windows sit: their right edge 25 pixels left of
// the work area's right edge and their bottom edge 90 pixels above the work
// area's bottom edge (clear of the task bar and the tray).
namespace velmora::contacts {

inline constexpr int kCornerRightGap = 25;
inline constexpr int kCornerBottomGap = 90;

QPoint cornerPosition(const QRect& workArea, const QSize& windowSize);
// The work area of the screen the widget is on (the primary screen's when
// it has none yet).
QRect workAreaOf(const QWidget* widget);

}  // namespace velmora::contacts
