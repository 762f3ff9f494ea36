#include "core/log/log_file.h"

#include "platform/os/folders.h"
#include "platform/text/cp1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::core {

namespace {

std::mutex& writersMutex() {
  static std::mutex mutex;
  return mutex;
}

[[noreturn]] void fail(const QString& path, int error) {
  const QString message = QStringLiteral("Die Protokolldatei \"%1\" kann nicht geschrieben werden: %2")
                              .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error)));
  throw LogWriteError(message.toStdString());
}

// The logs name tenants, paths and users: they are for their owner only. A
// file an older version made readable for others is tightened as well.
void restrictToOwner(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
}

// One open-append-close. O_APPEND puts every write at the end of the file as
// one step, so a line written with one write() stays whole beside the lines
// of other processes; the loop only continues a write the kernel cut short.
void appendBytes(const QString& path, const QByteArray& bytes) {
  std::lock_guard lock(writersMutex());
  const QByteArray nativePath = QFile::encodeName(path);
  const int fd = ::open(nativePath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) fail(path, errno);
  restrictToOwner(fd);
  qsizetype written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      fail(path, error);
    }
    written += n;
  }
  if (::close(fd) != 0 && errno != EINTR) fail(path, errno);
}

}  // namespace

void appendLogLine(const QString& path, const QString& line) { appendBytes(path, text::toCp1252(line) + '\n'); }

void touchLogFile(const QString& path) { appendBytes(path, QByteArray()); }

QString logFilePath(const QString& windowsName) {
  const QString path = os::driveRootFile(windowsName.toLower());
  if (path.isEmpty())
    throw LogWriteError(
        QStringLiteral("Die Protokolldatei \"%1\" liegt nicht im Stammordner.").arg(windowsName).toStdString());
  return path;
}

}  // namespace velmora::core
