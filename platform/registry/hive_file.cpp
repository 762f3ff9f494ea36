#include "platform/registry/hive_file.h"

#include "platform/registry/diagnostics.h"
#include "platform/registry/file_lock.h"
#include "platform/registry/reg_format.h"
#include "platform/registry/registry_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::registry::detail {

namespace {

// A file time this close to now may still be shared by a later change.
constexpr std::int64_t kRacyWindowNs = 2'000'000'000;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

RegistryError ioError(const QString& message) { return RegistryError(RegistryError::Kind::Io, message); }

FileState stateOf(const struct stat& st) {
  return FileState{true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool isRacy(const FileState& state) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return now - state.mtimeNs < kRacyWindowNs;
}

// An open, read-only file descriptor with the state of the file it names.
class OpenedFile {
 public:
  explicit OpenedFile(const QString& path) : path_(path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      if (errno == ENOENT) return;
      throw ioError(
          QStringLiteral("Die Registrierungsdatei „%1“ kann nicht gelesen werden: %2").arg(path, systemError()));
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throwReadError();
    state_ = stateOf(st);
  }
  ~OpenedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  const FileState& state() const { return state_; }

  QByteArray readAll() {
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n == 0) return bytes;
      if (n < 0) {
        if (errno == EINTR) continue;
        throwReadError();
      }
      bytes.append(buffer, n);
    }
  }

 private:
  [[noreturn]] void throwReadError() const {
    throw ioError(
        QStringLiteral("Die Registrierungsdatei „%1“ kann nicht gelesen werden: %2").arg(path_, systemError()));
  }

  QString path_;
  int fd_ = -1;
  FileState state_;  // exists == false when there is no file
};

bool writeAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

FileState currentState(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return FileState{};
  return stateOf(st);
}

}  // namespace

HiveFile::HiveFile(const QString& path, const QString& rootName)
    : path_(path), lockPath_(path + QStringLiteral(".lock")), rootName_(rootName) {}

// Runs an operation under the mutex and hands a diagnostic it produced to the
// sink only after the mutex is released, since the sink (the program log) may
// itself read settings. The objects are destroyed in reverse order: take the
// report, unlock, then report.
template <typename Operation>
auto HiveFile::locked(Operation&& operation) {
  struct Reporter {
    QString message;
    ~Reporter() {
      if (!message.isEmpty()) reportDiagnostic(message);
    }
  } reporter;
  QMutexLocker locker(&mutex_);
  struct Taker {
    HiveFile& hive;
    Reporter& reporter;
    ~Taker() { reporter.message = std::exchange(hive.pendingReport_, QString()); }
  } taker{*this, reporter};
  return operation();
}

std::shared_ptr<const RegKey> HiveFile::snapshot() {
  return locked([this] {
    refresh(false);
    return tree_;
  });
}

bool HiveFile::modify(const std::function<bool(RegKey&)>& change) {
  return locked([&] {
    ensureFolder();
    FileLock fileLock(lockPath_);
    refresh(true);
    if (damagedInPlace_) {
      throw ioError(
          QStringLiteral("Die Registrierungsdatei „%1“ ist beschädigt und wird nicht überschrieben.").arg(path_));
    }
    RegKey changed = *tree_;
    if (!change(changed)) return false;
    const QByteArray bytes = serializeRegFile(changed, rootName_);
    writeAtomically(bytes);
    adopt(std::make_shared<const RegKey>(std::move(changed)), bytes, currentState(path_));
    return true;
  });
}

void HiveFile::adopt(std::shared_ptr<const RegKey> tree, const QByteArray& bytes, const FileState& state) {
  tree_ = std::move(tree);
  bytes_ = bytes;
  state_ = state;
  racy_ = state.exists && isRacy(state);
  damagedInPlace_ = false;
}

void HiveFile::refresh(bool holdingFileLock) {
  OpenedFile file(path_);
  const FileState& state = file.state();
  if (tree_ && state_ == state && (!racy_ || !state.exists)) return;
  if (!state.exists) {
    adopt(std::make_shared<const RegKey>(), QByteArray(), state);
    return;
  }

  const QByteArray bytes = file.readAll();
  if (tree_ && bytes == bytes_) {
    const bool damaged = damagedInPlace_;  // the same damaged bytes stay damaged
    adopt(tree_, bytes_, state);
    damagedInPlace_ = damaged;
    return;
  }
  RegParseResult parsed = parseRegFile(bytes, rootName_);
  if (parsed.ok()) {
    adopt(std::make_shared<const RegKey>(std::move(parsed.root)), bytes, state);
    return;
  }
  const RegParseError& error = *parsed.error;
  const QString reason =
      error.line > 0 ? QStringLiteral("Zeile %1: %2").arg(error.line).arg(error.message) : error.message;
  handleDamage(bytes, state, reason, holdingFileLock);
}

void HiveFile::handleDamage(const QByteArray& bytes, const FileState& state, const QString& reason,
                            bool holdingFileLock) {
  if (!holdingFileLock) {
    // Only under the lock is it certain that no writer replaces the file
    // while it is moved aside; read it once more there. Without the lock (a
    // folder without write access) the file stays where it is.
    try {
      FileLock fileLock(lockPath_);
      refresh(true);
      return;
    } catch (const RegistryError&) {
    }
    keepDamaged(bytes, state, reason);
    return;
  }
  const QString aside = moveAside();
  if (aside.isEmpty()) {
    keepDamaged(bytes, state, reason);
    return;
  }
  pendingReport_ = QStringLiteral(
                       "Die Registrierungsdatei „%1“ ist beschädigt (%2). Sie wurde als „%3“ beiseitegelegt; "
                       "die Einstellungen beginnen leer.")
                       .arg(path_, reason, aside);
  adopt(std::make_shared<const RegKey>(), QByteArray(), currentState(path_));
}

void HiveFile::keepDamaged(const QByteArray& bytes, const FileState& state, const QString& reason) {
  if (damageReported_ != state) {
    pendingReport_ = QStringLiteral(
                         "Die Registrierungsdatei „%1“ ist beschädigt (%2) und kann nicht beiseitegelegt "
                         "werden; die Einstellungen sind leer und werden nicht gespeichert.")
                         .arg(path_, reason);
    damageReported_ = state;
  }
  // The damaged bytes stay the cache's source, so that the same file is not
  // parsed and reported again; writes over it are refused.
  adopt(std::make_shared<const RegKey>(), bytes, state);
  damagedInPlace_ = true;
}

namespace {

std::function<bool(const QString&, const QString&)>& moveAsideForTesting() {
  static std::function<bool(const QString&, const QString&)> move;
  return move;
}

}  // namespace

void setMoveAsideForTesting(std::function<bool(const QString& from, const QString& to)> move) {
  moveAsideForTesting() = std::move(move);
}

QString HiveFile::moveAside() {
  const QString base =
      path_ + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const QString target = attempt == 1 ? base : base + u'-' + QString::number(attempt);
    if (QFileInfo::exists(target)) continue;
    // QFile::rename never replaces an existing file.
    const bool moved = moveAsideForTesting() ? moveAsideForTesting()(path_, target) : QFile::rename(path_, target);
    return moved ? target : QString();
  }
  return QString();
}

void HiveFile::ensureFolder() const {
  const QString folder = QFileInfo(path_).absolutePath();
  if (QFileInfo::exists(folder)) return;
  const QString parent = QFileInfo(folder).absolutePath();
  if (!QDir().mkpath(parent) || (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)) {
    throw ioError(QStringLiteral("Der Ordner „%1“ für die Registrierung kann nicht angelegt werden: %2")
                      .arg(folder, systemError()));
  }
}

// The new content goes to a temporary file "<file>.XXXXXX" (mode 0600) beside
// the hive, which then replaces it by a rename. Writers make and rename such
// files only under the file lock, so any the holder of the lock finds were
// left by a writer that was killed in the middle; they are removed first.
void HiveFile::writeAtomically(const QByteArray& bytes) const {
  removeLeftoverTemporaryFiles();
  QByteArray temporary = QFile::encodeName(path_) + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  bool written = fd >= 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (fd >= 0 && ::close(fd) != 0) written = false;
  written = written && ::rename(temporary.constData(), QFile::encodeName(path_).constData()) == 0;
  if (written) return;
  const QString reason = systemError();
  if (fd >= 0) ::unlink(temporary.constData());
  throw ioError(QStringLiteral("Die Registrierungsdatei „%1“ kann nicht geschrieben werden: %2").arg(path_, reason));
}

void HiveFile::removeLeftoverTemporaryFiles() const {
  const QFileInfo hive(path_);
  const QRegularExpression temporaryName(u'^' + QRegularExpression::escape(hive.fileName()) +
                                         QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  QDir folder(hive.absolutePath());
  const QStringList candidates =
      folder.entryList({hive.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : candidates) {
    if (temporaryName.match(name).hasMatch()) folder.remove(name);
  }
}

HiveFile& hiveFileFor(Hive hive) {
  static QMutex tableMutex;
  static std::map<QString, std::unique_ptr<HiveFile>> table;
  const QString path = hiveFilePath(hive);
  QMutexLocker locker(&tableMutex);
  std::unique_ptr<HiveFile>& entry = table[path];
  if (!entry) entry = std::make_unique<HiveFile>(path, hiveRootName(hive));
  return *entry;
}

}  // namespace velmora::registry::detail
