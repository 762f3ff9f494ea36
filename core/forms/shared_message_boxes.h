#pragma once

#include <QObject>

namespace velmora::core {

class TAdvMsgBox;

// The three message boxes with memory that the sub-system module holds for
// the whole program: Word not ready (msg_messageword), the first fax through
// WinFax (msg_winfax) and a failed preparation of a serial document
// (msg_dataseterror). All are titled "Hilfe"; the first two remember the
// user's choice under HKEY_CURRENT_USER\Software\korrand\MsgDialogs.
class SharedMessageBoxes : public QObject {
  Q_OBJECT

 public:
  explicit SharedMessageBoxes(QObject* owner = nullptr);

  TAdvMsgBox* msg_messageword = nullptr;
  TAdvMsgBox* msg_winfax = nullptr;
  TAdvMsgBox* msg_dataseterror = nullptr;
};

}  // namespace velmora::core
