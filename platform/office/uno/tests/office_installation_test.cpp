#include "platform/office/uno/office_installation.h"

#include "platform/office/office_error.h"
#include "platform/office/uno/libreoffice.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velmora::office {
namespace {

void createFile(const QString& path, bool executable) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  if (executable) file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Installations that lack a piece the program needs are refused in German,
// naming the packages to install, before anything is started.
TEST(OfficeInstallation, WithoutWriterThereIsNoWordProcessor) {
  struct Case {
    const char* name;
    bool soffice, writer;
  };
  for (const Case& c : {Case{"nothing installed", false, false}, Case{"LibreOffice without Writer", true, false},
                        Case{"Writer without the program", false, true}}) {
    SCOPED_TRACE(c.name);
    const QString base = QDir(velmora::testing::tempDir()).filePath(QString::fromLatin1(c.name));
    QDir().mkpath(base);
    if (c.soffice) createFile(base + QStringLiteral("/program/soffice"), true);
    if (c.writer) createFile(base + QStringLiteral("/program/libswlo.so"), false);
    createFile(base + QStringLiteral("/program/fundamentalrc"), false);
    for (bool throughStart : {false, true}) {
      try {
        if (throughStart) {
          startLibreOffice(LibreOfficeOptions{.installationFolder = base});
        } else {
          findLibreOffice(base);
        }
        ADD_FAILURE() << "accepted";
      } catch (const OfficeError& e) {
        EXPECT_EQ(e.kind(), OfficeErrorKind::NotInstalled);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Es ist kein Textverarbeitungsprogramm installiert")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("libreoffice-writer"))) << e.message().toStdString();
      }
    }
  }
}

TEST(OfficeInstallation, FindsDebiansLibreOffice) {
  if (!QFile::exists(QStringLiteral("/usr/lib/libreoffice/program/libswlo.so"))) {
    GTEST_SKIP() << "LibreOffice Writer ist hier nicht installiert";
  }
  const OfficeInstallation found = findLibreOffice(QStringLiteral("/usr/lib/libreoffice"));
  EXPECT_EQ(found.soffice(), QStringLiteral("/usr/lib/libreoffice/program/soffice"));
  EXPECT_TRUE(QFile::exists(found.fundamentalrc()));
}

}  // namespace
}  // namespace velmora::office
