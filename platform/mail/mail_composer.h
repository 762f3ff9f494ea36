#pragma once

namespace velmora::mail {

struct MailItem;

// Shows a mail for the user to finish (recipients, subject, text,
// attachments) and returns when the window is closed: true when the user
// chose to send it, with the mail as edited; false when he closed it
// without sending, with the mail unchanged. The program's window is
// MailWindow (mail_window.h); tests put in their own answers.
class MailComposer {
 public:
  virtual ~MailComposer() = default;
  virtual bool compose(MailItem& mail) = 0;
};

}  // namespace velmora::mail
