#include "database/users/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace velmora::database {

namespace {

void requireSodium() {
  // sodium_init() is thread-safe and may run often; a negative result means
  // the library cannot be used at all.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium konnte nicht initialisiert werden.");
}

}  // namespace

QByteArray hashPassword(const QString& password) {
  requireSodium();
  const QByteArray bytes = password.toUtf8();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("Das Kennwort konnte nicht verschlüsselt werden (zu wenig Speicher).");
  return QByteArray(hash);
}

bool verifyPassword(const QString& password, const QByteArray& hash) {
  requireSodium();
  // crypto_pwhash_str_verify reads a zero-terminated text of less than
  // crypto_pwhash_STRBYTES bytes.
  if (hash.isEmpty() || hash.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES) || hash.contains('\0'))
    return false;
  const QByteArray bytes = password.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) ==
         0;
}

}  // namespace velmora::database
