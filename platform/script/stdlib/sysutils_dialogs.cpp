#include "platform/script/script_error.h"
#include "platform/script/stdlib/sysutils_library.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_service.h"

// Message and input boxes, through the program's message and input services.
namespace velmora::script::stdlib::detail {

namespace {

using ui::Button;
using ui::MessageKind;

const Value& plain(const Value& v) { return v.isRef() ? *v.refTarget() : v; }

MessageKind dialogKind(std::int64_t type) {
  switch (type) {
    case 0: return MessageKind::Warning;
    case 1: return MessageKind::Error;
    case 2: return MessageKind::Information;
    case 3: return MessageKind::Confirmation;
    default: return MessageKind::Plain;
  }
}

// The buttons of MessageDlg: a set of mbYes (0), mbNo, mbOK, mbCancel,
// mbAbort, mbRetry, mbIgnore, ..., mbHelp (10).
ui::Buttons dialogButtons(const Value& v) {
  static const Button kByIndex[] = {Button::Yes,   Button::No,    Button::Ok,     Button::Cancel,
                                    Button::Abort, Button::Retry, Button::Ignore, Button::None,
                                    Button::None,  Button::None,  Button::Help};
  ui::Buttons buttons;
  const Value& set = plain(v);
  const std::vector<Value> items = set.isArray() ? set.rawArray().items : std::vector<Value>{set};
  for (const Value& item : items) {
    const std::int64_t i = item.toInt();
    if (i >= 0 && i < std::int64_t(std::size(kByIndex))) buttons |= kByIndex[i];
  }
  if (!buttons) buttons = Button::Ok;
  return buttons;
}

// MsgBox's button and icon flags.
std::pair<ui::Buttons, MessageKind> msgBoxStyle(std::int64_t flags) {
  ui::Buttons buttons;
  switch (flags & 7) {
    case 1: buttons = Button::Ok | Button::Cancel; break;
    case 2: buttons = Button::Abort | Button::Retry | Button::Ignore; break;
    case 3: buttons = Button::Yes | Button::No | Button::Cancel; break;
    case 4: buttons = Button::Yes | Button::No; break;
    case 5: buttons = Button::Retry | Button::Cancel; break;
    default: buttons = Button::Ok;
  }
  MessageKind kind = MessageKind::Plain;
  switch (flags & 0x70) {
    case 16: kind = MessageKind::Error; break;
    case 32: kind = MessageKind::Confirmation; break;
    case 48: kind = MessageKind::Warning; break;
    case 64: kind = MessageKind::Information; break;
  }
  return {buttons, kind};
}

}  // namespace

void addDialogRoutines(Library& lib) {
  lib.addFunction(QStringLiteral("ShowMessage"), 1, 1, [](CallContext&, QObject*, Args a) {
    ui::showMessage(a[0].toString());
    return Value();
  });
  lib.addFunction(QStringLiteral("MessageDlg"), 3, 4, [](CallContext&, QObject*, Args a) {
    return Value(int(ui::messageDlg(a[0].toString(), dialogKind(a[1].toInt()), dialogButtons(a[2]))));
  });
  lib.addFunction(QStringLiteral("InputBox"), 3, 3, [](CallContext&, QObject*, Args a) {
    return Value(ui::inputBox(a[0].toString(), a[1].toString(), a[2].toString()));
  });
  lib.addFunction(
      QStringLiteral("InputQuery"), 3, 3,
      [](CallContext&, QObject*, Args a) {
        const auto answer = ui::inputQuery(a[0].toString(), a[1].toString(), a[2].toString());
        if (!answer) return Value(false);
        a[2] = Value(*answer);
        return Value(true);
      },
      0b100);
  lib.addEnumeration(QStringLiteral("TMsgDlgType"),
                     {{"mtWarning", 0}, {"mtError", 1}, {"mtInformation", 2}, {"mtConfirmation", 3}, {"mtCustom", 4}});
  lib.addEnumeration(QStringLiteral("TMsgDlgBtn"), {{"mbYes", 0},
                                                    {"mbNo", 1},
                                                    {"mbOK", 2},
                                                    {"mbCancel", 3},
                                                    {"mbAbort", 4},
                                                    {"mbRetry", 5},
                                                    {"mbIgnore", 6},
                                                    {"mbAll", 7},
                                                    {"mbNoToAll", 8},
                                                    {"mbYesToAll", 9},
                                                    {"mbHelp", 10}});
  lib.addConstant(QStringLiteral("mbYesNo"), Value::array({Value(0), Value(1)}));
  lib.addConstant(QStringLiteral("mbYesNoCancel"), Value::array({Value(0), Value(1), Value(3)}));
  lib.addConstant(QStringLiteral("mbOKCancel"), Value::array({Value(2), Value(3)}));
  lib.addConstant(QStringLiteral("mbAbortRetryIgnore"), Value::array({Value(4), Value(5), Value(6)}));
  lib.addEnumeration(QStringLiteral("TModalResult"), {{"mrNone", 0},
                                                      {"mrOk", 1},
                                                      {"mrCancel", 2},
                                                      {"mrAbort", 3},
                                                      {"mrRetry", 4},
                                                      {"mrIgnore", 5},
                                                      {"mrYes", 6},
                                                      {"mrNo", 7}});
}

void addBasicDialogRoutines(Library& lib) {
  lib.addFunction(QStringLiteral("MsgBox"), 1, 3, [](CallContext&, QObject*, Args a) {
    const auto [buttons, kind] = msgBoxStyle(a.size() > 1 ? a[1].toInt() : 0);
    const QString title = a.size() > 2 ? a[2].toString() : QString();
    return Value(int(ui::messageBox(kind, title, a[0].toString(), buttons)));
  });
  lib.addFunction(QStringLiteral("InputBox"), 1, 3, [](CallContext&, QObject*, Args a) {
    return Value(ui::inputBox(a.size() > 1 ? a[1].toString() : QString(), a[0].toString(),
                              a.size() > 2 ? a[2].toString() : QString()));
  });
  lib.addEnumeration(QStringLiteral("VbMsgBoxStyle"), {{"vbOKOnly", 0},
                                                       {"vbOKCancel", 1},
                                                       {"vbAbortRetryIgnore", 2},
                                                       {"vbYesNoCancel", 3},
                                                       {"vbYesNo", 4},
                                                       {"vbRetryCancel", 5},
                                                       {"vbCritical", 16},
                                                       {"vbQuestion", 32},
                                                       {"vbExclamation", 48},
                                                       {"vbInformation", 64}});
  lib.addEnumeration(
      QStringLiteral("VbMsgBoxResult"),
      {{"vbOK", 1}, {"vbCancel", 2}, {"vbAbort", 3}, {"vbRetry", 4}, {"vbIgnore", 5}, {"vbYes", 6}, {"vbNo", 7}});
}

}  // namespace velmora::script::stdlib::detail
