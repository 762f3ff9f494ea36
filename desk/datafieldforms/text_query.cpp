#include "desk/datafieldforms/text_query.h"

#include "desk/helpers/bubble_helpers.h"

#include <QInputDialog>
#include <QPointer>

namespace velmora::desk {

TextQuery inputBoxOn(QWidget* parent) {
  QPointer<QWidget> owner(parent);
  return [owner](const QString& caption, const QString& prompt, const QString& preset) -> std::optional<QString> {
    bool ok = false;
    const QString text = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, preset, &ok);
    if (!ok) return std::nullopt;
    return text;
  };
}

CheckBubble bubbleAtControl() {
  return [](QWidget* at, const QString& title, const QString& text) {
    if (at != nullptr) ShowBubbleAtControl(*at, title, text);
  };
}

}  // namespace velmora::desk
