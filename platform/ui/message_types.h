#pragma once

#include <QFlags>

// The vocabulary of every message box: its kind, its buttons and the modal
// result the user's choice gives. The result numbers are the ones stored in
// settings (remembered choices), so they never change.
namespace velmora::ui {

enum ModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

// Icon (and sound) of a box. Plain is the box without an icon.
enum class MessageKind { Warning, Error, Information, Confirmation, Plain };

// The standard buttons, in the order in which a box lists them.
enum class Button : unsigned {
  None = 0,
  Yes = 1u << 0,
  No = 1u << 1,
  Ok = 1u << 2,
  Cancel = 1u << 3,
  Abort = 1u << 4,
  Retry = 1u << 5,
  Ignore = 1u << 6,
  Help = 1u << 7,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// Every button of a box in display order.
inline constexpr Button kAllButtons[] = {Button::Yes,   Button::No,    Button::Ok,     Button::Cancel,
                                         Button::Abort, Button::Retry, Button::Ignore, Button::Help};

// The result a click on the button gives; Help gives none (it does not close).
ModalResult resultOf(Button button);

// The button that stands for a result, Button::None for mrNone.
Button buttonOf(ModalResult result);

// The button Enter presses: the requested one when the box has it, else OK,
// Yes or Retry, whichever the box has first.
Button effectiveDefaultButton(Buttons buttons, Button requested);

// The button Escape (and the window's close box) presses: Cancel, No or OK,
// whichever the box has first; Button::None when it has none of them.
Button escapeButton(Buttons buttons);

}  // namespace velmora::ui
