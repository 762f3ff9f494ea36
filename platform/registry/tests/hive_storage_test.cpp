// How a hive lives on disk: rights, damaged files, changes made by others.
#include "platform/registry/diagnostics.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"
#include "platform/registry/tests/fresh_hive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::registry {
namespace {

constexpr char kHeader[] = "Windows Registry Editor Version 5.00\n\n";
constexpr char kEndMarker[] = "[HKEY_CURRENT_USER\\Velmora-Dateiende]\n";

class HiveStorageTest : public FreshHive {
 protected:
  void SetUp() override {
    FreshHive::SetUp();
    setDiagnosticSink([this](const QString& message) { reports.append(message); });
  }
  void TearDown() override { setDiagnosticSink({}); }

  static void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
  }

  static QString readValue(const QString& name) {
    Registry reg;
    return reg.OpenKeyReadOnly(QStringLiteral("Software\\korrand")) ? reg.ReadString(name) : QStringLiteral("<no key>");
  }

  static void writeValue(const QString& name, const QString& value) {
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\korrand"), true));
    reg.WriteString(name, value);
  }

  QStringList damagedCopies() const {
    return QDir(folder()).entryList({QStringLiteral("hkcu.reg.damaged-*")}, QDir::Files);
  }

  QStringList reports;
};

mode_t modeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st.st_mode & 07777;
}

TEST_F(HiveStorageTest, FilesAreForTheOwnerOnly) {
  const QString created = folder() + QStringLiteral("/config/korrand");
  useFolder(created);
  ::umask(022);
  writeValue(QStringLiteral("Code"), QStringLiteral("geheim"));
  EXPECT_EQ(modeOf(created), 0700u);
  EXPECT_EQ(modeOf(hiveFilePath(HKEY_CURRENT_USER)), 0600u);
  EXPECT_EQ(modeOf(hiveFilePath(HKEY_CURRENT_USER) + QStringLiteral(".lock")), 0600u);
}

TEST_F(HiveStorageTest, ADamagedFileIsMovedAsideAndReportedOnce) {
  const QByteArray damaged = QByteArray(kHeader) + "[HKEY_CURRENT_USER\\Software\\korrand]\n\"Client\"=\"Stan";
  writeFile(hiveFilePath(HKEY_CURRENT_USER), damaged);

  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("<no key>"));
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("<no key>"));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains(QStringLiteral("Zeile 4"))) << reports[0].toStdString();
  const QStringList copies = damagedCopies();
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(reports[0].contains(copies[0]));

  // The store starts empty; a new file is written, the damaged one is kept.
  writeValue(QStringLiteral("Client"), QStringLiteral("Neu"));
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("Neu"));
  EXPECT_EQ(velmora::testing::readFile(folder() + u'/' + copies[0]), damaged);
  EXPECT_EQ(reports.size(), 1);
}

// A file cut off after a whole line (a copy that stopped, a full disk) has
// lost its end marker: it is damaged, not read as the smaller hive it looks.
TEST_F(HiveStorageTest, AFileCutOffAtALineBoundaryIsDamaged) {
  writeValue(QStringLiteral("Client"), QStringLiteral("Standard"));
  writeValue(QStringLiteral("ClientNo"), QStringLiteral("2"));
  const QString path = hiveFilePath(HKEY_CURRENT_USER);
  const QByteArray whole = velmora::testing::readFile(path);
  const QByteArray cut = whole.left(whole.indexOf("\"ClientNo\""));
  writeFile(path, cut);

  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("<no key>"));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains(QStringLiteral("Endmarke"))) << reports[0].toStdString();
  ASSERT_EQ(damagedCopies().size(), 1);
  EXPECT_EQ(velmora::testing::readFile(folder() + u'/' + damagedCopies()[0]), cut);
}

TEST_F(HiveStorageTest, AWriteOverADamagedFileMovesItAsideFirst) {
  writeFile(hiveFilePath(HKEY_CURRENT_USER), "no registry file at all");
  writeValue(QStringLiteral("Client"), QStringLiteral("Neu"));
  EXPECT_EQ(reports.size(), 1);
  ASSERT_EQ(damagedCopies().size(), 1);
  EXPECT_EQ(velmora::testing::readFile(folder() + u'/' + damagedCopies()[0]), QByteArray("no registry file at all"));
}

// The move aside fails (as on a folder that refuses renames) while the
// folder stays writable: only the hive's own refusal keeps the file.
TEST_F(HiveStorageTest, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
  const QByteArray damaged = "damaged";
  writeFile(hiveFilePath(HKEY_CURRENT_USER), damaged);
  int moves = 0;
  detail::setMoveAsideForTesting([&moves](const QString&, const QString&) {
    ++moves;
    return false;
  });
  const auto restore = qScopeGuard([] { detail::setMoveAsideForTesting({}); });

  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("<no key>"));
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("<no key>"));
  EXPECT_GE(moves, 1);
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains(QStringLiteral("kann nicht beiseitegelegt werden"))) << reports[0].toStdString();
  EXPECT_THROW(writeValue(QStringLiteral("Client"), QStringLiteral("Neu")), RegistryError);
  EXPECT_EQ(velmora::testing::readFile(hiveFilePath(HKEY_CURRENT_USER)), damaged);
  EXPECT_TRUE(damagedCopies().isEmpty());
  EXPECT_EQ(reports.size(), 1) << "the same damaged file is reported once";
}

// A writer killed between making its temporary file and renaming it leaves
// the file behind; the next write removes it and nothing else.
TEST_F(HiveStorageTest, TheNextWriteRemovesTemporaryFilesOfAKilledWriter) {
  writeValue(QStringLiteral("Client"), QStringLiteral("Erster"));
  const QStringList leftovers = {QStringLiteral("hkcu.reg.Ab3xZ9"), QStringLiteral("hkcu.reg.qWeRtY")};
  const QStringList kept = {QStringLiteral("hkcu.reg.lock"), QStringLiteral("hkcu.reg.damaged-20240305-070809"),
                            QStringLiteral("hkcu.reg.Ab3xZ"), QStringLiteral("hklm.reg.Ab3xZ9"),
                            QStringLiteral("notes.txt")};
  for (const QString& name : leftovers + kept) {
    if (!QFile::exists(folder() + u'/' + name)) writeFile(folder() + u'/' + name, "[HKEY_CURRENT_USER\\Soft");
  }
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("Erster")) << "reading leaves them";
  for (const QString& name : leftovers) EXPECT_TRUE(QFile::exists(folder() + u'/' + name)) << name.toStdString();

  writeValue(QStringLiteral("Client"), QStringLiteral("Zweiter"));
  for (const QString& name : leftovers) EXPECT_FALSE(QFile::exists(folder() + u'/' + name)) << name.toStdString();
  for (const QString& name : kept) EXPECT_TRUE(QFile::exists(folder() + u'/' + name)) << name.toStdString();
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("Zweiter"));
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HiveStorageTest, ChangesByOtherProgramsAreSeen) {
  writeValue(QStringLiteral("Client"), QStringLiteral("Erster"));
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("Erster"));

  // Another program replaces the file.
  writeFile(hiveFilePath(HKEY_CURRENT_USER),
            QByteArray(kHeader) + "[HKEY_CURRENT_USER\\Software\\korrand]\n\"Client\"=\"Zweiter\"\n" + kEndMarker);
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("Zweiter"));

  // The next write starts from what is on disk, not from the cache.
  writeValue(QStringLiteral("ClientNo"), QStringLiteral("2"));
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("Zweiter"));
}

TEST_F(HiveStorageTest, AChangeWithinTheSameFileTimeIsSeen) {
  writeValue(QStringLiteral("Client"), QStringLiteral("AAAA"));
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("AAAA"));
  const QString path = hiveFilePath(HKEY_CURRENT_USER);
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

  // Same file, same size, same time: only the bytes differ.
  QByteArray bytes = velmora::testing::readFile(path);
  bytes.replace("AAAA", "BBBB");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_EQ(file.write(bytes), bytes.size());
  file.close();
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);

  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("BBBB"));
}

TEST_F(HiveStorageTest, ADeletedFileIsAnEmptyHive) {
  writeValue(QStringLiteral("Client"), QStringLiteral("Erster"));
  ASSERT_TRUE(QFile::remove(hiveFilePath(HKEY_CURRENT_USER)));
  EXPECT_EQ(readValue(QStringLiteral("Client")), QStringLiteral("<no key>"));
  EXPECT_TRUE(reports.isEmpty());
}

}  // namespace
}  // namespace velmora::registry
