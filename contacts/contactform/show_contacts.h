#pragma once

#include "contacts/contactform/contact_form_context.h"

#include <functional>
#include <memory>

class QWidget;

namespace velmora::contacts {

class Tfrm_kontakt;

// Opens the contact form on the main window's current address: the form is
// made once and kept; a new contact saved there has its follow-up action
// carried out after the form closed.
class ContactFormOpener {
 public:
  ContactFormOpener(ContactFormContext context, QWidget* owner);
  ~ContactFormOpener();

  // Shows the contacts, with NewContact a new one on the edit page.
  void ShowContacts(bool NewContact);
  // The form once made (null before the first ShowContacts).
  Tfrm_kontakt* form() const { return form_; }

 private:
  ContactFormContext context_;
  QWidget* owner_;
  Tfrm_kontakt* form_ = nullptr;           // owned by owner_
  std::unique_ptr<Tfrm_kontakt> ownForm_;  // without an owner
};

}  // namespace velmora::contacts
