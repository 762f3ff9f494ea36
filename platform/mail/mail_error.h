#pragma once

#include <QString>

#include <stdexcept>

namespace velmora::mail {

// What went wrong when talking to a mail or calendar server. The callers
// report the mail client as missing or unreachable in their own words; the
// kind lets them tell a wrong password from a server that does not answer.
enum class MailErrorKind {
  NotConfigured,  // no server set up in the settings
  Unreachable,    // no connection (host unknown, refused, timed out)
  Login,          // user name or password refused
  Tls,            // encryption could not be set up or the certificate is not trusted
  NotFound,       // folder, mail or event does not exist (any more)
  Conflict,       // the event was changed by someone else since it was read
  Rejected,       // the server refused a command
  Protocol,       // an answer or a stored item that cannot be read
  Cancelled,      // the user closed the mail window without sending
  File,           // an attachment file cannot be read or written
};

// The message is German and fit to show; it never holds a password.
class MailError : public std::runtime_error {
 public:
  MailError(MailErrorKind kind, const QString& message);

  MailErrorKind kind() const { return kind_; }
  QString message() const { return message_; }

 private:
  MailErrorKind kind_;
  QString message_;
};

}  // namespace velmora::mail
