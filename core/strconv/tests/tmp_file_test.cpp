#include "core/strconv/tmp_file.h"

#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::strconv {
namespace {

void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A fresh folder per test, named with an umlaut so that the cp1252 path is
// checked against the file system's own spelling.
class TmpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = QDir(testing::tempDir())
                  .filePath(QStringLiteral("Prüfung-") +
                            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    ASSERT_TRUE(QDir().mkpath(folder_));
  }

  QString folder_;
  QByteArray dir() const { return text::toCp1252(folder_); }
};

TEST(TimeStamp, DayMonthYearWithoutLeadingZeros) {
  QByteArray stamp;
  QDate today;
  do {  // retried when the day changes in between
    today = QDate::currentDate();
    stamp = _timestamp();
  } while (today != QDate::currentDate());
  const QByteArray expected =
      QByteArray::number(today.day()) + QByteArray::number(today.month()) + QByteArray::number(today.year());
  EXPECT_EQ(stamp, expected);
  EXPECT_FALSE(stamp.startsWith('0'));
}

TEST_F(TmpFile, NumbersTheNameOnceTheStampedOneExists) {
  const QByteArray stem = dir() + "/export" + _timestamp();
  const QByteArray first = GetTmpFile(dir(), "export", "csv");
  EXPECT_EQ(first, stem + ".csv");
  EXPECT_FALSE(QFileInfo::exists(text::fromCp1252(first))) << "no file is created";

  touch(text::fromCp1252(first));
  EXPECT_EQ(GetTmpFile(dir(), "export", "csv"), stem + "1.csv");
  touch(text::fromCp1252(stem + "1.csv"));
  EXPECT_EQ(GetTmpFile(dir(), "export", "csv"), stem + "2.csv");
}

TEST_F(TmpFile, KeepsAFinalSeparatorOfEitherKind) {
  EXPECT_EQ(GetTmpFile(dir() + "/", "a", "txt"), dir() + "/a" + _timestamp() + ".txt");
  EXPECT_EQ(GetTmpFile("C:\\Temp\\", "a", "txt"), "C:\\Temp\\a" + _timestamp() + ".txt");
}

TEST_F(TmpFile, FallsBackToLatestWhenAllNumbersAreTaken) {
  const QString stem = folder_ + QStringLiteral("/p") + text::fromCp1252(_timestamp());
  touch(stem + QStringLiteral(".log"));
  for (int n = 1; n <= 9997; ++n) touch(stem + QString::number(n) + QStringLiteral(".log"));
  EXPECT_EQ(GetTmpFile(dir(), "p", "log"), text::toCp1252(stem) + "_latest.log");

  QFile::remove(stem + QStringLiteral("9997.log"));
  EXPECT_EQ(GetTmpFile(dir(), "p", "log"), text::toCp1252(stem) + "9997.log");
}

}  // namespace
}  // namespace velmora::strconv
