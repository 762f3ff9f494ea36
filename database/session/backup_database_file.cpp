#include "database/session/backup_database_file.h"

#include "core/console/console_progress.h"
#include "core/log/velmconsole.h"
#include "platform/ui/wait_cursor.h"

#include <QFile>
#include <QSaveFile>

namespace velmora::database {

namespace {

constexpr qint64 kBlockSize = 4097;

[[noreturn]] void fail(const QString& reason) { throw BackupError(reason.toStdString()); }

}  // namespace

void BackupDatabaseFile(const QString& source, const QString& target) {
  core::ConsoleLog(QStringLiteral("backup database file source= ") + source + QStringLiteral(" --- UPDATE DETECTED!"),
                   1);
  ui::WaitCursor wait;
  core::TvelmProgressWindow progress;
  progress.Show(-1, QStringLiteral("Erstelle Sicherung von Datenbank..."));

  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) fail(source + QStringLiteral(": ") + in.errorString());
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) fail(target + QStringLiteral(": ") + out.errorString());
  const qint64 size = in.size();
  qint64 copied = 0;
  while (copied < size) {
    const QByteArray block = in.read(kBlockSize);
    if (block.isEmpty()) fail(source + QStringLiteral(": ") + in.errorString());
    if (out.write(block) != block.size()) fail(target + QStringLiteral(": ") + out.errorString());
    copied += block.size();
  }
  if (!out.commit()) fail(target + QStringLiteral(": ") + out.errorString());
}

}  // namespace velmora::database
