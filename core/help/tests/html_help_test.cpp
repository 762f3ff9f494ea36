#include "core/help/html_help.h"

#include "core/forms/help_topics.h"
#include "core/help/help_window.h"
#include "platform/ini/ini_file.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>

namespace velmora::core {
namespace {

QString shippedRuntime() { return velmora::testing::sourceDir() + QStringLiteral("/runtime"); }

// The help as the program ships it, in the test's program folder.
void installShippedHelp() {
  const QDir source(shippedRuntime() + QStringLiteral("/Help"));
  QDir().mkpath(helpFolder());
  for (const QString& file : source.entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(source.filePath(file), QDir(helpFolder()).filePath(file))) << qPrintable(file);
  QFile::remove(velmora::testing::homeDir() + QStringLiteral("/helpsys.ini"));
  ASSERT_TRUE(QFile::copy(shippedRuntime() + QStringLiteral("/helpsys.ini"),
                          velmora::testing::homeDir() + QStringLiteral("/helpsys.ini")));
}

class HtmlHelp : public ::testing::Test {
 protected:
  void TearDown() override {
    closeHelpWindow();
    setHtmlHelpViewer(nullptr);
    QDir(helpFolder()).removeRecursively();
  }
};

TEST_F(HtmlHelp, ContextsOfTheProgramOpenTheirPages) {
  installShippedHelp();
  ASSERT_TRUE(installHtmlHelp());
  ASSERT_TRUE(HtmlHelpAvailable());
  struct Case {
    int context;
    const char* page;
  };
  const Case cases[] = {
      {1000, "index.html"},       {5003, "hauptfenster.html"}, {5050, "terminsymbole.html"}, {5051, "assistent.html"},
      {7016, "adressarten.html"}, {8001, "info.html"},         {4711, "desktop.html"},  // no entry: the desktop page
  };
  for (const Case& c : cases) {
    HelpContextCallback(c.context);
    THelpWindow* window = openHelpWindow();
    ASSERT_NE(window, nullptr) << c.context;
    EXPECT_TRUE(window->isVisible()) << c.context;
    EXPECT_EQ(window->currentPage(), c.page) << c.context;
    EXPECT_FALSE(window->browser->toPlainText().trimmed().isEmpty()) << c.context;
  }
}

TEST_F(HtmlHelp, AMissingPageShowsTheStartPage) {
  installShippedHelp();
  ASSERT_TRUE(ShowHelpPage(QStringLiteral("gibt_es_nicht.html")));
  EXPECT_EQ(openHelpWindow()->currentPage(), "index.html");
  // A name with a folder stays inside the help folder.
  ASSERT_TRUE(ShowHelpPage(QStringLiteral("../helpsys.ini")));
  EXPECT_EQ(openHelpWindow()->currentPage(), "index.html");
}

TEST_F(HtmlHelp, WithoutTheHelpNoViewerIsInstalled) {
  EXPECT_FALSE(installHtmlHelp());
  EXPECT_FALSE(HtmlHelpAvailable());
  EXPECT_FALSE(ShowHelpPage(QStringLiteral("index.html")));
  EXPECT_EQ(openHelpWindow(), nullptr);
}

// A broken table entry or link would show the start page instead of the
// page asked for; every topic and every local link of the shipped help exists.
TEST(ShippedHelp, TopicsAndLinksLeadToExistingPages) {
  const QDir help(shippedRuntime() + QStringLiteral("/Help"));
  ini::IniFile table(shippedRuntime() + QStringLiteral("/helpsys.ini"));
  const QStringList contexts = table.ReadSection(QStringLiteral("HELPCONTEXT"));
  ASSERT_FALSE(contexts.isEmpty());
  for (const QString& context : contexts) {
    const QString page = table.ReadString(QStringLiteral("HELPCONTEXT"), context, QString());
    EXPECT_TRUE(help.exists(page)) << qPrintable(context + QLatin1Char(' ') + page);
  }
  const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)\""));
  for (const QString& file : help.entryList(QDir::Files)) {
    const QString html = QString::fromUtf8(velmora::testing::readFile(help.filePath(file)));
    for (const QRegularExpressionMatch& m : link.globalMatch(html))
      EXPECT_TRUE(help.exists(m.captured(1))) << qPrintable(file + QStringLiteral(" -> ") + m.captured(1));
  }
  EXPECT_TRUE(help.exists(QStringLiteral("desktop.html")));
  // The quick-start page the program's branding names.
  EXPECT_TRUE(help.exists(QStringLiteral("schnellstart.html")));
}

}  // namespace
}  // namespace velmora::core
