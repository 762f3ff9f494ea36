#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace velmora::desk::testing {

// Drags the text from another program onto the control and drops it
// there; true when the control took the drag and the drop. A drag the
// control refuses is not dropped on it (Qt hands the drop to the widget
// that accepted the drag).
inline bool dropText(QWidget* control, const QString& text) {
  QMimeData mime;
  mime.setText(text);
  QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  enter.setAccepted(false);
  QCoreApplication::sendEvent(control, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent dropped(QPointF(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  dropped.setAccepted(false);
  QCoreApplication::sendEvent(control, &dropped);
  return dropped.isAccepted();
}

}  // namespace velmora::desk::testing
