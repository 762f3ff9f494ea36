#include "platform/os/programs.h"

#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

namespace velmora::os {
namespace {

using velmora::testing::readFile;
using velmora::testing::tempDir;

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(StartProgram, PassesArgumentsAsTheyAreAndWaits) {
  // A file name full of what a shell would interpret.
  const QString name = QStringLiteral("a b;$(touch pwned)`id`'\"*|&.txt");
  writeFile(tempDir() + u'/' + name, "Inhalt");
  int exitCode = -2;
  QString error;
  ASSERT_TRUE(
      startProgram(QStringLiteral("cp"), {name, QStringLiteral("copy.txt")}, tempDir(), true, &exitCode, &error))
      << error.toStdString();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(readFile(tempDir() + QStringLiteral("/copy.txt")), QByteArray("Inhalt"));
  EXPECT_FALSE(QFileInfo::exists(tempDir() + QStringLiteral("/pwned")));
}

TEST(StartProgram, GivesTheExitCode) {
  struct Case {
    const char* script;
    int exitCode;
  };
  const Case cases[] = {{"exit 0", 0}, {"exit 7", 7}, {"kill -KILL $$", -1}};
  for (const Case& c : cases) {
    int exitCode = -2;
    ASSERT_TRUE(startProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(c.script)}, QString(),
                             true, &exitCode));
    EXPECT_EQ(exitCode, c.exitCode) << c.script;
  }
}

TEST(StartProgram, WithoutWaitingTheProgramRunsOnItsOwn) {
  const QString folder = tempDir() + QStringLiteral("/detached");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(startProgram(QStringLiteral("touch"), {QStringLiteral("started.txt")}, folder, false));
  QElapsedTimer timer;
  timer.start();
  while (!QFileInfo::exists(folder + QStringLiteral("/started.txt")) && timer.elapsed() < 10000) QThread::msleep(10);
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/started.txt")));
}

TEST(StartProgram, ReportsWhatCannotStart) {
  struct Case {
    const char* name;
    QString program;
    QString workingFolder;
  };
  const Case cases[] = {
      {"missing program", QStringLiteral("/nonexistent/velmora-tool"), QString()},
      {"missing working folder", QStringLiteral("true"), QStringLiteral("/nonexistent/folder")},
  };
  for (const Case& c : cases) {
    for (const bool wait : {true, false}) {
      QString error;
      EXPECT_FALSE(startProgram(c.program, {}, c.workingFolder, wait, nullptr, &error)) << c.name << wait;
      EXPECT_TRUE(error.contains(c.program)) << c.name << wait << error.toStdString();
    }
  }
}

// Records the URLs the desktop would open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public Q_SLOTS:
  void open(const QUrl& url) { urls.append(url); }
};

TEST(OpenDocument, PathsBecomeFileUrlsAndUrlsStayAsTheyAre) {
  UrlRecorder recorder;
  for (const char* scheme : {"file", "mailto", "https"}) {
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
  }
  EXPECT_TRUE(openDocument(QStringLiteral("Dokumente/Angebot 1.pdf")));
  EXPECT_TRUE(openDocument(QStringLiteral("/srv/docs/Brief.rtf")));
  EXPECT_TRUE(openDocument(QStringLiteral("mailto:info@example.com")));
  EXPECT_TRUE(openDocument(QStringLiteral("https://example.com/a?b=c")));
  for (const char* scheme : {"file", "mailto", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

  EXPECT_EQ(recorder.urls,
            (QList<QUrl>{
                QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("Dokumente/Angebot 1.pdf"))),
                QUrl::fromLocalFile(QStringLiteral("/srv/docs/Brief.rtf")),
                QUrl(QStringLiteral("mailto:info@example.com")), QUrl(QStringLiteral("https://example.com/a?b=c"))}));
}

}  // namespace
}  // namespace velmora::os

#include "programs_test.moc"
