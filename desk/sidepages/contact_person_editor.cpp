/*
 * Keeps one editor callback for the whole process and forwards calls to it, so callers need not
 * know the form.
 */
#include "desk/sidepages/contact_person_editor.h"

#include "desk/dialogs/not_yet_available.h"
#include "platform/ui/message_service.h"

#include <utility>

namespace velmora::desk {

namespace {

// The function-local static is built on first use, so registering works even during another file's
// static initialisation.
std::function<bool(bool)>& registeredEditor() {
  static std::function<bool(bool)> editor;
  return editor;
}

}  // namespace

bool EditContactPerson(bool existing) {
  // A copy: the form may unregister itself while it runs.
  const std::function<bool(bool)> editor = registeredEditor();
  if (!editor) {
    ui::messageDlg(notYetAvailableText(), ui::MessageKind::Information, ui::Button::Ok);
    return false;
  }
  return editor(existing);
}

void setContactPersonEditor(std::function<bool(bool existing)> editor) { registeredEditor() = std::move(editor); }

bool hasContactPersonEditor() { return static_cast<bool>(registeredEditor()); }

}  // namespace velmora::desk
