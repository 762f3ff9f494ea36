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

}  // namespace velmora::core
