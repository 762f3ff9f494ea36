#include "platform/mail/mail_error.h"

namespace velmora::mail {

MailError::MailError(MailErrorKind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

}  // namespace velmora::mail
