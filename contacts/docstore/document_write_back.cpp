// The write-back sweep of the Word document folder: documents extracted as
// <DOCID>.<ext> for editing go back into their rows once no program holds
// them open.
#include "contacts/docstore/held_open.h"
#include "contacts/docstore/velm_document.h"
#include "core/log/velmconsole.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velmora::contacts {

namespace {

bool numberedName(const QFileInfo& file, int& docId) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  const QString base = file.completeBaseName();
  if (!digits.match(base).hasMatch()) return false;
  bool ok = false;
  docId = base.toInt(&ok);
  return ok;
}

void logFailure(const QString& fileName, const QString& reason) {
  QString line = QStringLiteral("document management error: error updating file: ") + fileName;
  if (!reason.isEmpty()) line += QStringLiteral(" (") + reason + QLatin1Char(')');
  core::ConsoleLog(line, 1);
}

}  // namespace

bool TvelmDocument::WriteBackDocuments() {
  kept_.clear();
  const QDir folder(context_.wordDocFolder());
  const QFileInfoList entries =
      folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  if (entries.isEmpty()) return false;
  for (const QFileInfo& entry : entries) {
    // Plain files only: folders, links, sockets and devices are left alone.
    if (!entry.isFile() || entry.isSymLink()) continue;
    sweepFile(entry.filePath());
  }
  return true;
}

void TvelmDocument::sweepFile(const QString& path) {
  const QFileInfo file(path);
  if (isOfficeLockFile(file)) return;
  int docId = 0;
  if (!numberedName(file, docId)) return;
  if (isHeldOpen(file)) return;  // tried again at the next sweep
  switch (writeBack(docId, path)) {
    case WriteBack::Stored: QFile::remove(path); return;
    case WriteBack::NoRow:
      // The row is gone, so the copy can never be stored.
      logFailure(path, QString());
      if (context_.deleteOrphanCopies && context_.deleteOrphanCopies()) QFile::remove(path);
      return;
    case WriteBack::Empty:
      logFailure(path, QStringLiteral("empty file kept"));
      kept_.append(file.fileName() + QStringLiteral(": die Datei ist leer"));
      return;
    case WriteBack::Unreadable:
      logFailure(path, QStringLiteral("unreadable file kept"));
      kept_.append(file.fileName() + QStringLiteral(": die Datei kann nicht gelesen werden"));
      return;
    case WriteBack::DatabaseError:
      logFailure(path, QStringLiteral("database error, file kept"));
      kept_.append(file.fileName() + QStringLiteral(": die Datenbank hat das Dokument nicht gespeichert"));
      return;
  }
}

}  // namespace velmora::contacts
