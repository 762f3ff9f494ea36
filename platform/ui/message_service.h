#pragma once

#include "platform/ui/message_types.h"

#include <QString>

#include <memory>

// The one service through which every message box of the program is shown.
// The program uses the Qt boxes; a test installs a scripted responder that
// records each box and answers it (platform/ui/testing). Boxes are shown from
// the main thread only.
namespace velmora::ui {

class MessageService {
 public:
  virtual ~MessageService() = default;

  // Shows one box and waits for the user's choice. An empty title stands for
  // the application's name.
  virtual ModalResult show(MessageKind kind, const QString& title, const QString& text, Buttons buttons,
                           Button defaultButton) = 0;
};

// The installed service; the Qt boxes while none is installed.
MessageService& messageService();

// Installs a service (nullptr: back to the Qt boxes) and hands back the
// previously installed one.
std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service);

// Installs a service for the lifetime of the object and then puts the
// previous one back.
class ScopedMessageService {
 public:
  explicit ScopedMessageService(std::unique_ptr<MessageService> service);
  ~ScopedMessageService();
  ScopedMessageService(const ScopedMessageService&) = delete;
  ScopedMessageService& operator=(const ScopedMessageService&) = delete;

  MessageService& service() const { return *installed_; }

 private:
  MessageService* installed_ = nullptr;
  std::unique_ptr<MessageService> previous_;
};

// A box with kind, title, text, buttons and default button.
ModalResult messageBox(MessageKind kind, const QString& title, const QString& text, Buttons buttons,
                       Button defaultButton = Button::None);

// A plain box with the text and an OK button.
void showMessage(const QString& text);

// A box of the kind with the buttons, titled with the application's name.
ModalResult messageDlg(const QString& text, MessageKind kind, Buttons buttons, Button defaultButton = Button::None);

// A confirmation with Yes and No; true when the user chose Yes.
bool confirm(const QString& text, const QString& title = QString());

}  // namespace velmora::ui
