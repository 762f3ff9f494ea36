#pragma once

#include "platform/ui/message_service.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace velmora::ui {

// One box as the code asked for it.
struct ShownMessage {
  MessageKind kind;
  QString title;
  QString text;
  Buttons buttons;
  Button defaultButton;
};

// A message service for tests: records every box and answers it with the
// next queued answer. A box nobody expected, an answer that is not one of
// the box's buttons, a text that does not contain the expected part, and
// answers still queued at destruction are reported through the failure
// handler (a test framework's "add failure"). An unexpected box is answered
// with mrCancel.
class ScriptedResponder : public MessageService {
 public:
  using FailureHandler = std::function<void(const QString& failure)>;

  explicit ScriptedResponder(FailureHandler onFailure);
  ~ScriptedResponder() override;

  // Queues the answer to the next box; with a text part the box's text must
  // contain it.
  void expect(ModalResult answer, const QString& textContains = QString());

  const std::vector<ShownMessage>& shown() const { return shown_; }

  ModalResult show(MessageKind kind, const QString& title, const QString& text, Buttons buttons,
                   Button defaultButton) override;

 private:
  struct Expected {
    ModalResult answer;
    QString textContains;
  };

  FailureHandler onFailure_;
  std::deque<Expected> expected_;
  std::vector<ShownMessage> shown_;
};

}  // namespace velmora::ui
