#include "platform/office/uno/office_process.h"

#include "platform/office/office_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

#include <signal.h>
#include <unistd.h>

namespace velmora::office {

namespace {

QString uniquePipeName() {
  return QStringLiteral("velmora-office-%1-%2")
      .arg(QCoreApplication::applicationPid())
      .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// Whether a process of the group still runs. Zombies do not count: they
// have ended and wait for whoever reaps orphans.
bool groupRunning(qint64 group) {
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // "pid (name) state ppid pgrp ...": the name may hold blanks and ")".
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 2 && fields[2].toLongLong() == group && fields[0] != "Z") return true;
  }
  return false;
}

}  // namespace

OfficeProcess::OfficeProcess(const OfficeInstallation& installation, bool headless)
    : folder_(QDir::tempPath() + QStringLiteral("/velmora-office-XXXXXX")), pipeName_(uniquePipeName()) {
  if (!folder_.isValid()) {
    throw OfficeError(OfficeErrorKind::StartFailed,
                      QStringLiteral("Das Textverarbeitungsprogramm kann nicht gestartet werden: kein temporärer "
                                     "Ordner für sein Profil (%1).")
                          .arg(folder_.errorString()));
  }
  const QString profile = QUrl::fromLocalFile(folder_.filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded);
  QStringList arguments{QStringLiteral("--invisible"),
                        QStringLiteral("--nologo"),
                        QStringLiteral("--norestore"),
                        QStringLiteral("--nodefault"),
                        QStringLiteral("--nolockcheck"),
                        QStringLiteral("-env:UserInstallation=") + profile,
                        QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName_)};
  if (headless) arguments.prepend(QStringLiteral("--headless"));

  process_.setProgram(installation.soffice());
  process_.setArguments(arguments);
  process_.setWorkingDirectory(folder_.path());
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(folder_.filePath(QStringLiteral("soffice.log")));
  // A group of its own: the start script runs oosplash, which runs
  // soffice.bin; kill() has to reach all of them.
  process_.setChildProcessModifier([] { ::setpgid(0, 0); });
  process_.start();
  if (!process_.waitForStarted(30000)) {
    throw OfficeError(OfficeErrorKind::StartFailed,
                      QStringLiteral("Das Textverarbeitungsprogramm \"%1\" kann nicht gestartet werden: %2")
                          .arg(installation.soffice(), process_.errorString()));
  }
  pid_ = process_.processId();
}

OfficeProcess::~OfficeProcess() {
  if (isRunning()) kill();
}

QString OfficeProcess::connectUrl() const {
  return QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName_);
}

bool OfficeProcess::isRunning() {
  if (process_.state() == QProcess::NotRunning) return false;
  // Without an event loop QProcess learns of the end only when asked.
  process_.waitForFinished(0);
  return process_.state() != QProcess::NotRunning;
}

bool OfficeProcess::waitForExit(int msecs) {
  if (!isRunning()) return true;
  return process_.waitForFinished(msecs);
}

void OfficeProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(-static_cast<pid_t>(pid_), SIGKILL);
  process_.waitForFinished(10000);
  // soffice.bin is not our child but the start script's: it may take a
  // moment longer to go.
  QElapsedTimer clock;
  clock.start();
  while (groupRunning(pid_) && clock.elapsed() < 10000) QThread::msleep(20);
}

QString OfficeProcess::errorOutput() const {
  QFile log(folder_.filePath(QStringLiteral("soffice.log")));
  if (!log.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = log.readAll();
  return QString::fromLocal8Bit(all.right(2000)).trimmed();
}

}  // namespace velmora::office
