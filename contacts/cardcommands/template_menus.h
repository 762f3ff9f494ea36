#pragma once

namespace velmora::desk {
class Tfrm_kdr1;
}

// The letter-template menus of the main window (Tfrm_kdr1.FillWithVorlagen):
// the popup "Nachricht" (pop_vorlage), "Nachricht schreiben"
// (Briefschreiben1) and, when the contact-person page offers it, its
// "Nachricht schreiben" (Nachrichtschreiben1) send a standard or a free
// template to the address or the contact person. "Briefvorlage" lists the
// same templates for editing; the template manager that edits them comes
// with the correspondence part, so its entries stay disabled until then.
namespace velmora::contacts {

void FillWithVorlagen(desk::Tfrm_kdr1& window);

}  // namespace velmora::contacts
