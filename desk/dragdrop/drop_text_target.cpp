/*
 * Answers drag and drop events as an event filter, before the control or a combo box's line edit
 * sees them. Register installs the filter, eventFilter asks Accepts and hands welcome text to
 * OnDrop, and Unregister, also called on destruction, removes the filter.
 */
#include "desk/dragdrop/drop_text_target.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

namespace velmora::desk {

TDropTextTarget::TDropTextTarget(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

TDropTextTarget::~TDropTextTarget() { Unregister(); }

void TDropTextTarget::Register(QWidget* control) {
  Unregister();
  if (control == nullptr) return;
  control_ = control;
  control->setAcceptDrops(true);
  control->installEventFilter(this);
  if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && combo->lineEdit() != nullptr) {
    textField_ = combo->lineEdit();
    textField_->installEventFilter(this);
  }
}

void TDropTextTarget::Unregister() {
  if (control_) control_->removeEventFilter(this);
  if (textField_) textField_->removeEventFilter(this);
  control_.clear();
  textField_.clear();
}

bool TDropTextTarget::welcome() const { return !Accepts || Accepts(); }

bool TDropTextTarget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_.data() && watched != textField_.data()) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (drag->mimeData()->hasText() && welcome())
        drag->acceptProposedAction();
      else
        drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // The answer may have changed since the drag entered, so it is asked again. Returning true
      // even for a refused drop keeps the control from inserting the text itself.
      if (!drop->mimeData()->hasText() || !welcome()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      if (OnDrop) OnDrop(drop->mimeData()->text());
      return true;
    }
    default: return false;
  }
}

}  // namespace velmora::desk
