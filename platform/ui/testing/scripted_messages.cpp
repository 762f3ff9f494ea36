#include "platform/ui/testing/scripted_messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::ui::testing {

ScriptedMessages::ScriptedMessages()
    : scope_(
          std::make_unique<ScriptedResponder>([](const QString& failure) { ADD_FAILURE() << failure.toStdString(); })) {
}

ScriptedMessages& ScriptedMessages::expect(ModalResult answer, const QString& textContains) {
  responder().expect(answer, textContains);
  return *this;
}

}  // namespace velmora::ui::testing
