#pragma once

#include <QString>

#include <optional>

// Credit card numbers in BANK.KREDITKARTE_NUMMER. The table keeps them
// protected under the tenant's key, and forms show them masked.
//
// Stored format: "protected:1:" followed by the base64 of a 24-byte random
// nonce and the number (UTF-8) sealed with libsodium's secretbox
// (XSalsa20-Poly1305: 16 bytes of authentication tag, then the cipher text),
// the format of the protected settings (core/options/protected_text.h). The
// key is the tenant's: 32 random bytes in the file "bankcard-<hash of the
// tenant's connect string>" beside the user's key for the settings, made at
// the first number saved. A 100-digit number, the longest the form takes,
// needs 200 characters, the width of the column.
//
// Rows written in the clear by older versions are read as they are; the
// form protects them at their next save.
namespace velmora::desk {

// The key name of the tenant with this connect string.
QString cardNumberKeyName(const QString& tenantConnectString);

// Every digit but the last four as "*"; other characters (blanks, dashes)
// stay, so that the grouping of the number shows.
QString maskCardNumber(const QString& clearNumber);

struct CardNumberRead {
  std::optional<QString> number;  // the clear number, unless error is set
  QString error;                  // why the stored number cannot be read (German, for the user)
};

// The clear number of a stored one: never the stored bytes of a number the
// key cannot open.
CardNumberRead readCardNumber(const QString& storedNumber, const QString& keyName);

// The number protected for storing; an empty number stays empty. Throws
// std::runtime_error when the key cannot be read or made.
QString sealCardNumber(const QString& clearNumber, const QString& keyName);

bool isSealedCardNumber(const QString& storedNumber);

}  // namespace velmora::desk
