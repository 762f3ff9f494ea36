#include "platform/ui/message_service.h"

#include "platform/ui/qt_message_service.h"

namespace velmora::ui {

namespace {
std::unique_ptr<MessageService>& installedService() {
  static std::unique_ptr<MessageService> service;
  return service;
}
}  // namespace

MessageService& messageService() {
  std::unique_ptr<MessageService>& service = installedService();
  if (!service) service = std::make_unique<QtMessageService>();
  return *service;
}

std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service) {
  std::unique_ptr<MessageService> previous = std::move(installedService());
  installedService() = std::move(service);
  return previous;
}

ScopedMessageService::ScopedMessageService(std::unique_ptr<MessageService> service)
    : installed_(service.get()), previous_(setMessageService(std::move(service))) {}

ScopedMessageService::~ScopedMessageService() { setMessageService(std::move(previous_)); }

ModalResult messageBox(MessageKind kind, const QString& title, const QString& text, Buttons buttons,
                       Button defaultButton) {
  return messageService().show(kind, title, text, buttons, defaultButton);
}

void showMessage(const QString& text) { messageBox(MessageKind::Plain, QString(), text, Button::Ok); }

ModalResult messageDlg(const QString& text, MessageKind kind, Buttons buttons, Button defaultButton) {
  return messageBox(kind, QString(), text, buttons, defaultButton);
}

bool confirm(const QString& text, const QString& title) {
  return messageBox(MessageKind::Confirmation, title, text, Button::Yes | Button::No, Button::Yes) == mrYes;
}

}  // namespace velmora::ui
