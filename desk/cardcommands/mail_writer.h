#pragma once

#include <QString>

#include <functional>

// Writing an e-mail to the current address of the main window. The mail
// component of the correspondence part registers itself as the writer;
// until it does, a mail with an address shows the "not yet available"
// notice.
namespace velmora::desk {

class Tfrm_kdr1;

// Without an address the assistant says "Keine eMail Adresse vorhanden.";
// a writer that reports failure makes it say that Outlook is not installed.
void WriteMail(Tfrm_kdr1& window, const QString& EMail, int ContactPersonId);

// Writes the mail to EMail for the address (and the contact person, -1 for
// none); false when no mail program could take it.
using MailWriter = std::function<bool(int AdressId, const QString& EMail, int ContactPersonId)>;
void setMailWriter(MailWriter writer);
bool hasMailWriter();

}  // namespace velmora::desk
