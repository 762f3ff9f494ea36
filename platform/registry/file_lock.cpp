#include "platform/registry/file_lock.h"

#include "platform/registry/registry_error.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::registry::detail {

namespace {
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }
}  // namespace

FileLock::FileLock(const QString& lockPath, std::chrono::milliseconds timeout) {
  const QByteArray path = QFile::encodeName(lockPath);
  fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd_ < 0) {
    throw RegistryError(
        RegistryError::Kind::Io,
        QStringLiteral("Die Sperrdatei „%1“ kann nicht angelegt werden: %2").arg(lockPath, systemError()));
  }
  ::fchmod(fd_, S_IRUSR | S_IWUSR);  // also when an older copy was made with other rights

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK || errno == EINTR;
    if (!busy || std::chrono::steady_clock::now() >= deadline) {
      const QString reason = busy ? QStringLiteral("ein anderes Programm hält sie fest") : systemError();
      ::close(fd_);
      throw RegistryError(
          RegistryError::Kind::Io,
          QStringLiteral("Die Registrierungsdatei kann nicht gesperrt werden (%1): %2").arg(lockPath, reason));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

FileLock::~FileLock() {
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace velmora::registry::detail
