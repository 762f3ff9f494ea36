#pragma once

#include "platform/ui/input_box.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

// GoogleTest glue: while a ScriptedInputs object lives, every input box is
// answered from its queue; a box nobody expected, or an answer never asked
// for, fails the running test.
namespace velmora::ui::testing {

class ScriptedInputs {
 public:
  struct Asked {
    QString caption, prompt, value;
  };

  ScriptedInputs();
  ~ScriptedInputs();
  ScriptedInputs(const ScriptedInputs&) = delete;
  ScriptedInputs& operator=(const ScriptedInputs&) = delete;

  ScriptedInputs& answer(const QString& text);
  ScriptedInputs& cancel();
  const std::vector<Asked>& asked() const { return asked_; }

 private:
  class Service;
  struct Answer {
    bool cancelled = false;
    QString text;
  };
  std::deque<Answer> answers_;
  std::vector<Asked> asked_;
  std::optional<ScopedInputService> scope_;
};

}  // namespace velmora::ui::testing
