#include "core/forms/help_topics.h"

#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace velmora::core {
namespace {

void writeHelpTable(const QByteArray& content) {
  QFile file(velmora::testing::homeDir() + QStringLiteral("/helpsys.ini"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

TEST(HelpTopics, TopicOfAContextOrTheDesktopPage) {
  writeHelpTable("[HELPCONTEXT]\r\n5000=word_bereit.html\r\n5001=winfax.html\r\n7=\r\n");
  struct Case {
    int context;
    const char* topic;
  };
  const Case cases[] = {
      {5000, "word_bereit.html"}, {5001, "winfax.html"}, {0, "desktop.html"},  // no key "0"
      {7, "desktop.html"},                                                     // an empty entry
      {-1, "desktop.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetHelpTopic(c.context), c.topic) << c.context;
}

TEST(HelpTopics, MissingTableGivesTheDesktopPageAndEditsCountAtOnce) {
  QFile::remove(velmora::testing::homeDir() + QStringLiteral("/helpsys.ini"));
  EXPECT_EQ(GetHelpTopic(5000), "desktop.html");
  writeHelpTable("[HELPCONTEXT]\r\n5000=erste.html\r\n");
  EXPECT_EQ(GetHelpTopic(5000), "erste.html");
  writeHelpTable("[HELPCONTEXT]\r\n5000=zweite.html\r\n");
  EXPECT_EQ(GetHelpTopic(5000), "zweite.html");
}

TEST(HelpTopics, BothKindsOfRequestShowTheTopic) {
  writeHelpTable("[HELPCONTEXT]\r\n5051=assistent.html\r\n");
  QStringList shown;
  setHtmlHelpViewer([&](const QString& topic) { shown.append(topic); });
  HelpContextCallback(5051);
  HelpContextCallback2(0);
  setHtmlHelpViewer(nullptr);
  HelpContextCallback(5051);  // no viewer: nothing is shown, nothing fails
  EXPECT_EQ(shown, (QStringList{"assistent.html", "desktop.html"}));
}

}  // namespace
}  // namespace velmora::core
