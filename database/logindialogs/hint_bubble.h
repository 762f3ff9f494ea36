#pragma once

#include <QString>

class QWidget;

// The hint bubble of input checks: a short title and a sentence shown beside
// the field that failed; the dialog stays open.
namespace velmora::database {

struct HintBubble {
  QString title;
  QString text;
  const QWidget* at = nullptr;
};

void showHintBubble(QWidget* at, const QString& title, const QString& text);

// The bubble shown last (tests ask which field it pointed at).
const HintBubble& lastHintBubble();
void clearLastHintBubble();

}  // namespace velmora::database
