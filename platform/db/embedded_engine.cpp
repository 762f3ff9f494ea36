#include "platform/db/embedded_engine.h"

#include "platform/db/database_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace velmora::db {

namespace {

constexpr char kLockFolder[] = "/tmp/velmora-firebird";
constexpr mode_t kSharedFolderMode = S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX;  // 1777

std::mutex overrideMutex;
QString lockFolderOverride;

QString checkedLockFolder() {
  std::lock_guard lock(overrideMutex);
  return lockFolderOverride.isEmpty() ? lockFolder() : lockFolderOverride;
}

QString systemReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("keine Berechtigung");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("der übergeordnete Ordner fehlt");
    case EROFS: return QStringLiteral("das Dateisystem ist schreibgeschützt");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("kein Speicherplatz frei");
    default: return QStringLiteral("Systemfehler %1").arg(error);
  }
}

}  // namespace

QString lockFolder() { return QString::fromLatin1(kLockFolder); }

QString configureEmbeddedEngine(const QString& configRoot) {
  if (qEnvironmentVariableIsEmpty("FIREBIRD")) {
    const QString root = configRoot.isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("firebird"))
                             : configRoot;
    qputenv("FIREBIRD", QDir::toNativeSeparators(QDir(root).absolutePath()).toLocal8Bit());
  }
  // Written only when it differs: changing the environment while the
  // engine's threads read it (a second copy of this layer in a shared
  // library configures again) is not safe.
  const QByteArray lock = QFile::encodeName(lockFolder());
  if (qgetenv("FIREBIRD_LOCK") != lock) qputenv("FIREBIRD_LOCK", lock);
  prepareLockFolder(lockFolder());  // a problem is reported when a local tenant is opened
  return qEnvironmentVariable("FIREBIRD");
}

QString prepareLockFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  struct stat info {};
  if (lstat(path.constData(), &info) != 0) {
    if (errno != ENOENT) return QStringLiteral("er kann nicht geprüft werden: ") + systemReason(errno);
    // The mode given to mkdir is cut by the umask; chmod sets it as meant.
    if (mkdir(path.constData(), kSharedFolderMode) != 0 && errno != EEXIST)
      return QStringLiteral("er kann nicht angelegt werden: ") + systemReason(errno);
    if (lstat(path.constData(), &info) != 0)
      return QStringLiteral("er kann nicht angelegt werden: ") + systemReason(errno);
    if (S_ISDIR(info.st_mode) && info.st_uid == geteuid()) chmod(path.constData(), kSharedFolderMode);
    lstat(path.constData(), &info);
  }
  // A symbolic link could lead the lock files of every program elsewhere.
  if (!S_ISDIR(info.st_mode)) return QStringLiteral("er ist kein Ordner");
  if ((info.st_mode & kSharedFolderMode) != kSharedFolderMode) {
    if (info.st_uid != geteuid() || chmod(path.constData(), kSharedFolderMode) != 0)
      return QStringLiteral("er ist nicht für alle Benutzer beschreibbar und gehört einem anderen Benutzer");
  }
  if (access(path.constData(), R_OK | W_OK | X_OK) != 0)
    return QStringLiteral("dieses Programm darf darin nicht schreiben");
  return {};
}

bool isLocalConnectString(const QString& connectString) {
  if (connectString.contains(QLatin1String("://"))) return false;
  return connectString.indexOf(QLatin1Char(':')) <= 0;
}

void setLockFolderForTesting(const QString& folder) {
  std::lock_guard lock(overrideMutex);
  lockFolderOverride = folder;
}

namespace detail {

void prepareEngineFor(const QString& connectString) {
  static std::once_flag configured;
  std::call_once(configured, [] { configureEmbeddedEngine(); });
  if (!isLocalConnectString(connectString)) return;
  const QString folder = checkedLockFolder();
  const QString problem = prepareLockFolder(folder);
  if (problem.isEmpty()) return;
  throw DatabaseError(
      QStringLiteral("Der lokale Mandant kann nicht geöffnet werden, weil der gemeinsame Sperrordner \"%1\" der "
                     "Datenbank nicht benutzt werden kann: %2. Über diesen Ordner stimmen sich alle Programme ab, "
                     "die auf diesem Computer einen Mandanten öffnen; ohne ihn könnte die Mandantendatei beschädigt "
                     "werden. Bitte lassen Sie den Ordner vom Systemverwalter für alle Benutzer beschreibbar und mit "
                     "Sticky-Bit anlegen (Rechte 1777).")
          .arg(folder, problem));
}

}  // namespace detail

}  // namespace velmora::db
