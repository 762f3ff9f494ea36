#include "contacts/contactform/show_contacts.h"

#include "contacts/contactform/frm_kontakt.h"
#include "contacts/processmenu/process_management.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>

#include <utility>

namespace velmora::contacts {

ContactFormOpener::ContactFormOpener(ContactFormContext context, QWidget* owner)
    : context_(std::move(context)), owner_(owner) {}

ContactFormOpener::~ContactFormOpener() = default;

void ContactFormOpener::ShowContacts(bool NewContact) {
  if (!form_) {
    if (owner_) {
      form_ = new Tfrm_kontakt(context_, owner_);
    } else {
      ownForm_ = std::make_unique<Tfrm_kontakt>(context_);
      form_ = ownForm_.get();
    }
  }
  {
    const ui::WaitCursor wait;
    form_->PrepareForm();
  }
  if (NewContact) form_->btn_napClick();
  if (form_->exec() == Tfrm_kontakt::ResultNewContact && context_.management)
    context_.management->Process(form_->lastAction());
}

}  // namespace velmora::contacts
