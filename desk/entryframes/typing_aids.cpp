#include "desk/entryframes/typing_aids.h"

#include "core/strconv/email_phone.h"

namespace velmora::desk {

std::optional<QString> prefixFromOtherNumber(const QString& entered, const QString& other) {
  if (!entered.isEmpty() || other.isEmpty()) return std::nullopt;
  return strconv::GetPhonePrefix(other);
}

std::optional<QString> webAddressFromEmail(const QString& internet, const QString& email) {
  if (!internet.isEmpty() || email.isEmpty()) return std::nullopt;
  return QStringLiteral("www.") + strconv::GetDomain(email);
}

std::optional<QString> upperSingleCharacter(const QString& text) {
  if (text.size() != 1) return std::nullopt;
  const QString upper = text.toUpper();
  if (upper == text) return std::nullopt;
  return upper;
}

}  // namespace velmora::desk
