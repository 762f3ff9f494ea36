#pragma once

#include "platform/mail/mail_account.h"

// The mail account and the calendar of the mail client, kept in the current
// user's registry below Software\korrand\velm4\Office\Mail. The passwords are
// stored protected for the current user (protected_text.h), a password found
// in the clear is read as it is; neither goes into a log line. Reading never
// fails: what is missing or unusable gives the value of a new account (and a
// log line naming the value), and an unknown kind of encryption gives
// STARTTLS, never an unencrypted connection. Writing raises
// velmora::registry::RegistryError.
namespace velmora::core {

mail::MailAccount loadMailAccount();
void saveMailAccount(const mail::MailAccount& account);

mail::CalendarAccount loadCalendarAccount();
void saveCalendarAccount(const mail::CalendarAccount& account);

}  // namespace velmora::core
