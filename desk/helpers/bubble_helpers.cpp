#include "desk/helpers/bubble_helpers.h"

#include "desk/dialogs/qd_bubble.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace velmora::desk {

void ShowBubbleAtPoint(int X, int Y, const QString& Title, const QString& Text) {
  Tqd_bubble2 bubble;
  bubble.move(X + 5, Y + bubble.height() / 2 + 4);
  bubble.titel->setText(Title);
  bubble.msg->setText(Text);
  bubble.placeTexts(30, 47);
  QApplication::beep();
  bubble.exec();
}

void ShowBubbleAtRect(int X1, int X2, int Y1, int Y2, const QString& Title, const QString& Text) {
  Tqd_bubble bubble;
  const int x = X1 + X2;
  const int y = Y1 + Y2;
  bubble.move(x - bubble.width() + 50, y - bubble.height() / 2 - 15);
  bubble.titel->setText(Title);
  bubble.msg->setText(Text);
  bubble.placeTexts(19, 37);
  bubble.exec();
}

QPoint bubblePointOf(const QWidget& control) {
  // ShowBubbleAtPoint puts the window at (X + 5, Y + Height div 2 + 4); the
  // point is chosen so that the tail's tip lands on the control's lower
  // edge, a little inside its left end.
  const QPoint target = control.mapToGlobal(QPoint(std::min(16, control.width() / 2), control.height() - 2));
  const QPoint tip = BubbleWindow::tailTip(true);
  return {target.x() - 5 - tip.x(), target.y() - BubbleWindow::kSize.height() / 2 - 4 - tip.y()};
}

void ShowBubbleAtControl(const QWidget& control, const QString& Title, const QString& Text) {
  const QPoint point = bubblePointOf(control);
  ShowBubbleAtPoint(point.x(), point.y(), Title, Text);
}

void ShowBubbleBesideControl(const QWidget& control, const QString& Title, const QString& Text) {
  const QPoint corner = control.mapToGlobal(QPoint(0, 0));
  ShowBubbleAtPoint(corner.x() + 10, corner.y(), Title, Text);
}

}  // namespace velmora::desk
