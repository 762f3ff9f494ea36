#include "core/controls/char_array.h"
#include "core/controls/shell_open.h"
#include "core/controls/win_xp.h"
#include "core/log/velmconsole.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>
#include <QWidget>

namespace velmora::core {
namespace {

TEST(IsWebAddress, AcceptsOnlyTheWebPrefixesInAnyCase) {
  struct Case {
    const char* text;
    bool web;
  };
  const Case cases[] = {
      {"www.velmora.de", true},
      {"WwW.x", true},
      {"WWW.", true},
      {"http://velmora.de", true},
      {"HTTP://x", true},
      {"hTtP://", true},
      {"https://velmora.de", true},
      {"HTTPS://", true},
      {"ftp://velmora.de", false},
      {"mailto:info@velmora.de", false},
      {"velmora.de", false},
      {"ww.x", false},
      {"http:/x", false},
      {"www", false},
      {"WWW", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(QString::fromLatin1(c.text)), c.web) << c.text;
}

TEST(CharArray, ZeroBytesAnywhereAreSkipped) {
  CharArray block{};
  block[0] = 'a';
  block[1] = 'b';
  block[3] = 'c';
  block[kCharArraySize - 1] = 'd';
  EXPECT_EQ(CharArrayToStr(block), u"abcd");
}

TEST(CharArray, TextFillsTheBlockFromTheStartAndIsCutAt1999Bytes) {
  CharArray block;
  block.fill('x');
  StrToCharArray(QStringLiteral("Müller"), block);
  EXPECT_EQ(block[1], '\xFC');  // cp1252 ü
  EXPECT_EQ(block[6], '\0');
  EXPECT_EQ(block[kCharArraySize - 1], '\0');  // the old content is gone
  EXPECT_EQ(CharArrayToStr(block), u"Müller");

  const QString longText = QString(kCharArraySize - 1, QLatin1Char('a')) + QStringLiteral("bc");
  StrToCharArray(longText, block);
  EXPECT_EQ(block[kCharArraySize - 1], 'b');
  EXPECT_EQ(CharArrayToStr(block), longText.left(kCharArraySize));
}

// The error of placing a marker on the owner; empty when it was accepted.
QString placementError(QWidget* owner) {
  try {
    new TWinXP(owner);  // owned by the form
    return QString();
  } catch (const ControlPlacementError& e) {
    return QString::fromUtf8(e.what());
  }
}

TEST(TWinXP, BelongsOnceToAForm) {
  QWidget form;
  auto* panel = new QWidget(&form);
  EXPECT_EQ(placementError(nullptr), u"Control parent must be a form!");
  EXPECT_EQ(placementError(panel), u"Control parent must be a form!");
  EXPECT_EQ(placementError(&form), u"");
  EXPECT_EQ(placementError(&form), u"Only one instance of TWinXP allowed on form");
  EXPECT_EQ(form.findChildren<TWinXP*>().size(), 1);
}

// Records what the desktop was asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public Q_SLOTS:
  void open(const QUrl& url) { urls.append(url); }
};

class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "open");
    ConsoleLog(QStringLiteral("start"), 2);
  }
  void TearDown() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  // The latest error line of the program log.
  static QString lastError() { return ConsoleMessages().value(0); }

  static constexpr const char* kSchemes[] = {"file", "http", "https"};
  UrlRecorder desktop;
};

TEST_F(ShellOpenTest, OpensFilesAndAddressesSilently) {
  const QString file = QDir(testing::tempDir()).filePath(QStringLiteral("Angebot.pdf"));
  QFile(file).open(QIODevice::WriteOnly);

  ShellOpen(file, nullptr);
  ShellOpen(QStringLiteral("www.velmora.de"), nullptr);
  ShellOpen(QStringLiteral("https://velmora.de/hilfe"), nullptr);

  EXPECT_EQ(desktop.urls, (QList<QUrl>{QUrl::fromLocalFile(file), QUrl(QStringLiteral("http://www.velmora.de")),
                                       QUrl(QStringLiteral("https://velmora.de/hilfe"))}));
  EXPECT_EQ(lastError(), u"start");
}

TEST_F(ShellOpenTest, MissingFileOrFolderIsLoggedAndNothingOpens) {
  const QDir temp(testing::tempDir());
  struct Case {
    QString path;
    const char* error;
  };
  const Case cases[] = {
      {temp.filePath(QStringLiteral("fehlt.pdf")), "SHELLEXECUTE ERROR : The specified file was not found."},
      {temp.filePath(QStringLiteral("kein Ordner/fehlt.pdf")),
       "SHELLEXECUTE ERROR : The specified path was not found."},
  };
  for (const Case& c : cases) {
    ShellOpen(c.path, nullptr);
    EXPECT_EQ(lastError(), QString::fromLatin1(c.error)) << c.path.toStdString();
  }
  EXPECT_TRUE(desktop.urls.isEmpty());
}

// The card's "W" button: with a browser the site opens silently; without
// one the user learns what failed instead of seeing nothing happen.
TEST_F(ShellOpenTest, WebSiteOpensOrTheUserIsToldWhyNot) {
  ui::testing::ScriptedMessages messages;
  EXPECT_TRUE(OpenWebSite(QStringLiteral("www.velmora.de"), nullptr));
  EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl(QStringLiteral("http://www.velmora.de"))});
  EXPECT_TRUE(messages.shown().empty());

  TearDown();  // no program takes web addresses any more
  messages.expect(ui::mrOk, QStringLiteral("kein Webbrowser eingerichtet"));
  EXPECT_FALSE(OpenWebSite(QStringLiteral("www.velmora.de"), nullptr));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Error);
  EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("\"www.velmora.de\"")))
      << messages.shown()[0].text.toStdString();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ShellExecuteErrorText, KnowsTheFailureCodesOnly) {
  EXPECT_EQ(shellExecuteErrorText(0), u"SHELLEXECUTE ERROR :The operating system is out of memory or resources.");
  EXPECT_EQ(shellExecuteErrorText(31),
            u"SHELLEXECUTE ERROR : There is no application associated with the given filename extension.");
  for (int success : {1, 33, 42}) EXPECT_TRUE(shellExecuteErrorText(success).isEmpty()) << success;
}

}  // namespace
}  // namespace velmora::core

#include "shared_routines_test.moc"
