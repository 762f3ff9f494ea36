#pragma once

#include <QString>

#include <optional>

// Secrets in settings, protected for the current user. A protected text is
// "protected:1:" followed by the base64 of a random nonce and the text
// encrypted and authenticated with libsodium's secretbox under a key of the
// user: 32 random bytes in the file "userkey" in the folder of the user's
// registry files (mode 0600, created at the first use). Another user, or a
// copy of the settings without the key file, cannot open it.
namespace velmora::core {

// An empty text stays empty. Throws std::runtime_error when the key file
// cannot be read or created.
QString protectText(const QString& clearText);

// The clear text: a text without the prefix is taken as it is (a value
// written by hand or by an older version); a protected text that cannot be
// opened gives nothing.
std::optional<QString> unprotectText(const QString& storedText);

bool isProtectedText(const QString& storedText);

// The same format under a named key of its own instead of the user's key:
// the file keyName in the folder of the user's registry files, made like
// "userkey" at its first use. Data that belongs to a tenant rather than to
// the settings (card numbers) is protected this way, each tenant under its
// key (namedKeyFor). keyName is letters, digits, "-" and "_" only; another
// name throws std::invalid_argument.
QString protectText(const QString& clearText, const QString& keyName);

// Why a protected text could not be opened.
enum class ProtectedTextFailure {
  None,
  NoKey,     // the key file is missing (another machine, a lost key)
  WrongKey,  // the text was not sealed with this key, or was changed since
  Damaged,   // not the format (cut short, not base64)
  KeyUnreadable,
};

struct OpenedText {
  std::optional<QString> text;  // set exactly when failure is None
  ProtectedTextFailure failure = ProtectedTextFailure::None;
};

// As unprotectText, under the named key, and telling why it failed. A text
// without the prefix is taken as it is.
OpenedText openProtectedText(const QString& storedText, const QString& keyName);

// A key name for the given purpose and owner: purpose, "-" and 32 hex
// digits of a hash of owner (a tenant's connect string), so that any owner
// text gives a valid, fixed-length file name.
QString namedKeyFor(const QString& purpose, const QString& owner);

}  // namespace velmora::core
