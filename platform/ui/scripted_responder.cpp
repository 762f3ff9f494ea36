#include "platform/ui/scripted_responder.h"

#include <QStringList>

#include <utility>

namespace velmora::ui {

ScriptedResponder::ScriptedResponder(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedResponder::~ScriptedResponder() {
  if (expected_.empty()) return;
  QStringList missing;
  for (const Expected& e : expected_)
    missing << QStringLiteral("answer %1 to a box containing \"%2\"").arg(e.answer).arg(e.textContains);
  onFailure_(QStringLiteral("%1 expected message box(es) never shown: %2")
                 .arg(expected_.size())
                 .arg(missing.join(QStringLiteral("; "))));
}

void ScriptedResponder::expect(ModalResult answer, const QString& textContains) {
  expected_.push_back({answer, textContains});
}

ModalResult ScriptedResponder::show(MessageKind kind, const QString& title, const QString& text, Buttons buttons,
                                    Button defaultButton) {
  shown_.push_back({kind, title, text, buttons, defaultButton});
  if (expected_.empty()) {
    onFailure_(QStringLiteral("unexpected message box: \"%1\"").arg(text));
    return mrCancel;
  }
  const Expected next = expected_.front();
  expected_.pop_front();
  if (!next.textContains.isEmpty() && !text.contains(next.textContains))
    onFailure_(QStringLiteral("message box \"%1\" does not contain \"%2\"").arg(text, next.textContains));
  const Button answered = buttonOf(next.answer);
  if (answered == Button::None || !buttons.testFlag(answered))
    onFailure_(QStringLiteral("answer %1 is no button of the message box \"%2\"").arg(next.answer).arg(text));
  return next.answer;
}

}  // namespace velmora::ui
