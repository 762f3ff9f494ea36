#include "database/logindialogs/hint_bubble.h"

#include <QToolTip>
#include <QWidget>

namespace velmora::database {

namespace {

HintBubble& lastBubble() {
  static HintBubble bubble;
  return bubble;
}

}  // namespace

void showHintBubble(QWidget* at, const QString& title, const QString& text) {
  lastBubble() = {title, text, at};
  const QPoint point = at->mapToGlobal(QPoint(at->width() / 2, at->height()));
  QToolTip::showText(point, QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped()), at);
}

const HintBubble& lastHintBubble() { return lastBubble(); }
void clearLastHintBubble() { lastBubble() = {}; }

}  // namespace velmora::database
