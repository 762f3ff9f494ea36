#include "platform/ui/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace velmora::ui {

WaitCursor::WaitCursor(Qt::CursorShape shape)
    : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
  if (shown_) QGuiApplication::setOverrideCursor(QCursor(shape));
}

WaitCursor::~WaitCursor() {
  if (shown_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace velmora::ui
