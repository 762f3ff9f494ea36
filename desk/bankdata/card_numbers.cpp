/*
 * Reads, seals and masks card numbers for the bank form and the export. readCardNumber turns the
 * outcome of opening a stored text into a number or a message for the user, and sealCardNumber
 * goes the other way. Both need the same key name, which cardNumberKeyName derives from the
 * tenant's connect string. Masking expects the clear number, so reading comes first.
 */
#include "desk/bankdata/card_numbers.h"

#include "core/options/protected_text.h"
#include "platform/ui/translate.h"

namespace velmora::desk {

QString cardNumberKeyName(const QString& tenantConnectString) {
  return core::namedKeyFor(QStringLiteral("bankcard"), tenantConnectString);
}

QString maskCardNumber(const QString& clearNumber) {
  QString masked = clearNumber;
  int digitsLeft = 0;
  for (QChar c : clearNumber)
    if (c.isDigit()) ++digitsLeft;
  for (QChar& c : masked) {
    if (!c.isDigit()) continue;
    // digitsLeft still counts the current digit. "1234 5678 9012 3456" starts at 16; the digits
    // met at 16 down to 5 are replaced and those at 4 to 1 stay, giving "**** **** **** 3456".
    if (digitsLeft-- > 4) c = u'*';
  }
  return masked;
}

CardNumberRead readCardNumber(const QString& storedNumber, const QString& keyName) {
  const core::OpenedText opened = core::openProtectedText(storedNumber, keyName);
  switch (opened.failure) {
    case core::ProtectedTextFailure::None: return {opened.text, QString()};
    // nullopt, not an empty string, marks a number that could not be read.
    case core::ProtectedTextFailure::NoKey:
      return {std::nullopt, ui::translate("Die Kartennummer ist geschützt, aber der Schlüssel dieses Mandanten fehlt "
                                          "auf diesem Rechner.")};
    case core::ProtectedTextFailure::WrongKey:
      return {std::nullopt, ui::translate("Die Kartennummer wurde mit einem anderen Schlüssel geschützt oder "
                                          "verändert und kann nicht gelesen werden.")};
    case core::ProtectedTextFailure::Damaged:
      return {std::nullopt, ui::translate("Die gespeicherte Kartennummer ist beschädigt.")};
    case core::ProtectedTextFailure::KeyUnreadable:
      return {std::nullopt, ui::translate("Der Schlüssel dieses Mandanten für Kartennummern kann nicht gelesen "
                                          "werden.")};
  }
  return {std::nullopt, QString()};
}

QString sealCardNumber(const QString& clearNumber, const QString& keyName) {
  return core::protectText(clearNumber, keyName);
}

bool isSealedCardNumber(const QString& storedNumber) { return core::isProtectedText(storedNumber); }

}  // namespace velmora::desk
