#include "core/options/protected_text.h"

#include "platform/registry/hive.h"

#include <sodium.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::core {

namespace {

const QString kPrefix = QStringLiteral("protected:1:");

[[noreturn]] void fail(const QString& what) {
  throw std::runtime_error(QStringLiteral("Der Schlüssel für geschützte Einstellungen %1: %2")
                               .arg(what, QString::fromLocal8Bit(std::strerror(errno)))
                               .toStdString());
}

const QString kUserKey = QStringLiteral("userkey");

bool validKeyName(const QString& keyName) {
  if (keyName.isEmpty() || keyName.size() > 100) return false;
  return std::all_of(keyName.begin(), keyName.end(), [](QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
  });
}

QString keyFilePath(const QString& keyName) {
  if (!validKeyName(keyName)) throw std::invalid_argument("invalid key name for protected texts");
  return registry::hiveFolder() + u'/' + keyName;
}

bool readKeyFile(const QByteArray& path, QByteArray& key) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    fail(QStringLiteral("kann nicht gelesen werden"));
  }
  key.resize(crypto_secretbox_KEYBYTES);
  const ssize_t n = ::read(fd, key.data(), key.size());
  ::close(fd);
  if (n != key.size()) {
    errno = EINVAL;
    fail(QStringLiteral("ist beschädigt"));
  }
  return true;
}

// Writes a new random key under a temporary name and links it into place,
// so that of two programs creating it at once both end up with the same key.
void createKeyFile(const QByteArray& path) {
  if (!QDir().mkpath(QFile::decodeName(path.left(path.lastIndexOf('/')))))
    fail(QStringLiteral("kann nicht angelegt werden"));
  QByteArray key(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(key.data(), key.size());
  const QByteArray temporary = path + ".new-" + QByteArray::number(::getpid());
  const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) fail(QStringLiteral("kann nicht angelegt werden"));
  const bool written = ::write(fd, key.constData(), key.size()) == key.size() && ::fsync(fd) == 0;
  ::close(fd);
  const bool linked = written && (::link(temporary.constData(), path.constData()) == 0 || errno == EEXIST);
  const int savedErrno = errno;
  ::unlink(temporary.constData());
  sodium_memzero(key.data(), key.size());
  errno = savedErrno;
  if (!linked) fail(QStringLiteral("kann nicht angelegt werden"));
}

QByteArray namedKey(const QString& keyName, bool create) {
  if (sodium_init() < 0) {
    errno = EIO;
    fail(QStringLiteral("kann nicht benutzt werden"));
  }
  const QByteArray path = QFile::encodeName(keyFilePath(keyName));
  QByteArray key;
  if (readKeyFile(path, key)) return key;
  if (!create) return {};
  createKeyFile(path);
  readKeyFile(path, key);
  return key;
}

}  // namespace

bool isProtectedText(const QString& storedText) { return storedText.startsWith(kPrefix); }

QString protectText(const QString& clearText) { return protectText(clearText, kUserKey); }

QString protectText(const QString& clearText, const QString& keyName) {
  if (clearText.isEmpty()) return clearText;
  QByteArray key = namedKey(keyName, true);
  const QByteArray message = clearText.toUtf8();
  QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(message.constData()), message.size(), nonce,
                        reinterpret_cast<const unsigned char*>(key.constData()));
  sodium_memzero(key.data(), key.size());
  return kPrefix + QString::fromLatin1(sealed.toBase64());
}

OpenedText openProtectedText(const QString& storedText, const QString& keyName) {
  if (!isProtectedText(storedText)) return {storedText, ProtectedTextFailure::None};
  const auto decoded = QByteArray::fromBase64Encoding(storedText.mid(kPrefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return {std::nullopt, ProtectedTextFailure::Damaged};
  const QByteArray& sealed = decoded.decoded;
  if (sealed.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
    return {std::nullopt, ProtectedTextFailure::Damaged};
  QByteArray key;
  try {
    key = namedKey(keyName, false);
  } catch (const std::runtime_error&) {
    return {std::nullopt, ProtectedTextFailure::KeyUnreadable};
  }
  if (key.isEmpty()) return {std::nullopt, ProtectedTextFailure::NoKey};
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
  const auto* cipher = nonce + crypto_secretbox_NONCEBYTES;
  const qsizetype cipherSize = sealed.size() - crypto_secretbox_NONCEBYTES;
  QByteArray message(cipherSize - crypto_secretbox_MACBYTES, '\0');
  const bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()), cipher, cipherSize,
                                                 nonce, reinterpret_cast<const unsigned char*>(key.constData())) == 0;
  sodium_memzero(key.data(), key.size());
  if (!opened) return {std::nullopt, ProtectedTextFailure::WrongKey};
  const QString text = QString::fromUtf8(message);
  sodium_memzero(message.data(), message.size());
  return {text, ProtectedTextFailure::None};
}

std::optional<QString> unprotectText(const QString& storedText) { return openProtectedText(storedText, kUserKey).text; }

QString namedKeyFor(const QString& purpose, const QString& owner) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
  const QByteArray bytes = owner.toUtf8();
  unsigned char hash[16];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                     nullptr, 0);
  const QString name =
      purpose + u'-' + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex());
  if (!validKeyName(name)) throw std::invalid_argument("invalid key purpose for protected texts");
  return name;
}

}  // namespace velmora::core
