#pragma once

#include <QByteArray>
#include <QString>

// Password hashes of the tenant's users (WORKER.CODE): libsodium's
// crypto_pwhash_str with the interactive limits. The stored text carries the
// algorithm, its limits and the salt, so it verifies by itself; the password
// is never stored.
namespace velmora::database {

// A new hash of the password (its UTF-8 bytes), an ASCII text of at most
// 127 characters. Raises std::runtime_error when libsodium cannot work
// (initialisation failed, out of memory).
QByteArray hashPassword(const QString& password);

// True when the hash was made from exactly this password. A hash that is
// empty or not one of libsodium's forms gives false.
bool verifyPassword(const QString& password, const QByteArray& hash);

}  // namespace velmora::database
