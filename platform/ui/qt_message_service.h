#pragma once

#include "platform/ui/message_service.h"

namespace velmora::ui {

// Message boxes as QMessageBox with German button captions and the kind's
// icon, in front of the active window.
class QtMessageService : public MessageService {
 public:
  ModalResult show(MessageKind kind, const QString& title, const QString& text, Buttons buttons,
                   Button defaultButton) override;
};

// The German caption of a button ("Ja", "Nein", "OK", ...).
QString buttonCaption(Button button);

}  // namespace velmora::ui
