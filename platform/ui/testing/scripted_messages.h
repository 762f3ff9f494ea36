#pragma once

#include "platform/ui/message_service.h"
#include "platform/ui/scripted_responder.h"

#include <vector>

// GoogleTest glue: while a ScriptedMessages object lives, every message box
// of the program is answered from its queue, and every box nobody expected
// (or an expected box that never came) fails the running test.
namespace velmora::ui::testing {

class ScriptedMessages {
 public:
  ScriptedMessages();

  // Queues the answer to the next box; with a text part the box's text must
  // contain it.
  ScriptedMessages& expect(ModalResult answer, const QString& textContains = QString());

  const std::vector<ShownMessage>& shown() const { return responder().shown(); }

 private:
  ScriptedResponder& responder() const { return static_cast<ScriptedResponder&>(scope_.service()); }

  ScopedMessageService scope_;
};

}  // namespace velmora::ui::testing
