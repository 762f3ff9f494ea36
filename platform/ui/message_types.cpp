#include "platform/ui/message_types.h"

#include <initializer_list>

namespace velmora::ui {

namespace {
Button firstPresent(Buttons buttons, std::initializer_list<Button> candidates) {
  for (Button b : candidates)
    if (buttons.testFlag(b)) return b;
  return Button::None;
}
}  // namespace

ModalResult resultOf(Button button) {
  switch (button) {
    case Button::Yes: return mrYes;
    case Button::No: return mrNo;
    case Button::Ok: return mrOk;
    case Button::Cancel: return mrCancel;
    case Button::Abort: return mrAbort;
    case Button::Retry: return mrRetry;
    case Button::Ignore: return mrIgnore;
    case Button::Help:
    case Button::None: break;
  }
  return mrNone;
}

Button buttonOf(ModalResult result) {
  for (Button b : kAllButtons)
    if (b != Button::Help && resultOf(b) == result) return b;
  return Button::None;
}

Button effectiveDefaultButton(Buttons buttons, Button requested) {
  if (requested != Button::None && buttons.testFlag(requested)) return requested;
  return firstPresent(buttons, {Button::Ok, Button::Yes, Button::Retry});
}

Button escapeButton(Buttons buttons) { return firstPresent(buttons, {Button::Cancel, Button::No, Button::Ok}); }

}  // namespace velmora::ui
