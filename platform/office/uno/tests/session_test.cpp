// Starting, quitting and losing our own soffice.
#include "platform/office/uno/libreoffice.h"
#include "platform/office/uno/uno_session.h"
#include "platform/office/uno/uno_word_processor.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace velmora::office {
namespace {

// A word processor of the test's own, so that it may be ended.
class OwnOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      session_ =
          std::make_shared<UnoSession>(findLibreOffice(LibreOfficeOptions{}.installationFolder), true, 60000, 10000);
    } catch (const OfficeError& e) {
      GTEST_SKIP() << "LibreOffice startet hier nicht: " << e.message().toStdString();
    }
    office_ = std::make_unique<UnoWordProcessor>(session_);
  }

  // Whether a process of the program's group still runs (zombies, which
  // wait for whoever reaps orphans, do not count).
  bool groupAlive() const {
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
      if (!stat.open(QIODevice::ReadOnly)) continue;
      // "pid (name) state ppid pgrp ...": the name may hold blanks.
      const QByteArray line = stat.readAll();
      const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
      if (fields.size() > 2 && fields[2].toLongLong() == session_->processGroup() && fields[0] != "Z") return true;
    }
    return false;
  }

  std::shared_ptr<UnoSession> session_;
  std::unique_ptr<UnoWordProcessor> office_;
};

TEST_F(OwnOffice, QuitClosesTheDocumentsAndEndsTheProgram) {
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+")).match(office_->version()).hasMatch())
      << office_->version().toStdString();
  const auto document = office_->newDocument();
  document->typeText(QStringLiteral("ungespeichert"));
  ASSERT_TRUE(groupAlive());

  office_->quit();
  EXPECT_FALSE(groupAlive());
  EXPECT_THROW(document->text(TextArea::MainText), OfficeError);
  try {
    office_->documentCount();
    ADD_FAILURE() << "answered after quit";
  } catch (const OfficeError& e) {
    EXPECT_EQ(e.kind(), OfficeErrorKind::ConnectionLost);
  }
  office_->quit();  // a second quit does nothing
}

TEST_F(OwnOffice, AProgramThatDiesGivesConnectionLost) {
  const auto document = office_->newDocument();
  session_->kill();
  EXPECT_FALSE(groupAlive());
  try {
    document->typeText(QStringLiteral("zu spät"));
    ADD_FAILURE() << "typed into a dead program";
  } catch (const OfficeError& e) {
    EXPECT_EQ(e.kind(), OfficeErrorKind::ConnectionLost) << e.message().toStdString();
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Der Text kann nicht geschrieben werden")))
        << e.message().toStdString();
  }
  // Destroying the word processor afterwards neither hangs nor throws.
  office_.reset();
}

}  // namespace
}  // namespace velmora::office
