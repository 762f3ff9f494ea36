#include "platform/ui/testing/scripted_inputs.h"

#include <gtest/gtest.h>

namespace velmora::ui::testing {

class ScriptedInputs::Service : public InputService {
 public:
  explicit Service(ScriptedInputs& owner) : owner_(owner) {}
  std::optional<QString> ask(const QString& caption, const QString& prompt, const QString& value) override {
    owner_.asked_.push_back({caption, prompt, value});
    if (owner_.answers_.empty()) {
      ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
      return std::nullopt;
    }
    const Answer answer = owner_.answers_.front();
    owner_.answers_.pop_front();
    if (answer.cancelled) return std::nullopt;
    return answer.text;
  }

 private:
  ScriptedInputs& owner_;
};

ScriptedInputs::ScriptedInputs() { scope_.emplace(std::make_unique<Service>(*this)); }

ScriptedInputs::~ScriptedInputs() {
  scope_.reset();
  if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " input box answer(s) never asked for";
}

ScriptedInputs& ScriptedInputs::answer(const QString& text) {
  answers_.push_back(Answer{false, text});
  return *this;
}

ScriptedInputs& ScriptedInputs::cancel() {
  answers_.push_back(Answer{true, QString()});
  return *this;
}

}  // namespace velmora::ui::testing
