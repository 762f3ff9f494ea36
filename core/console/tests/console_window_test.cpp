#include "core/console/console_window.h"

#include "core/console/tests/console_test_support.h"
#include "core/forms/software_pictures.h"
#include "platform/ui/message_types.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace velmora::core {
namespace {

TEST(ConsoleWindow, HasTheSystemsWidgetsAndCaptions) {
  Tqd_protocol console;
  EXPECT_EQ(console.windowTitle(), QStringLiteral("Systemkonsole"));

  auto* pages = console.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->tabPosition(), QTabWidget::South);
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->tabText(0), QStringLiteral("Protokoll"));
  EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("TabSheet1"));
  EXPECT_EQ(pages->tabText(1), QStringLiteral("Fortschritt"));
  EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("TabSheet2"));

  struct Named {
    const char* objectName;
    const char* parentPage;
    QString text;
  };
  const Named buttons[] = {{"btnexit", "TabSheet1", "Sofort beenden"}, {"Button2", "TabSheet1", "Ignorieren"}};
  for (const Named& b : buttons) {
    auto* button = console.findChild<QPushButton*>(QString::fromLatin1(b.objectName));
    ASSERT_NE(button, nullptr) << b.objectName;
    EXPECT_EQ(button->text(), b.text);
    EXPECT_EQ(button->parentWidget()->objectName(), QString::fromLatin1(b.parentPage));
  }
  auto* memo = console.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->isReadOnly());
  auto* info = console.findChild<QLabel*>(QStringLiteral("pinfo"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text(), QStringLiteral("Erstelle Datenbanken..."));
  auto* bar = console.findChild<QProgressBar*>(QStringLiteral("Progress"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget()->objectName(), QStringLiteral("TabSheet2"));
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_EQ(bar->value(), 0);
  auto* image = console.findChild<QLabel*>(QStringLiteral("Image1"));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->pixmap().isNull());

  QStringList labels;
  for (QLabel* l : console.findChildren<QLabel*>()) labels << l->text();
  for (const char* text : {"Folgende Systemnachrichten wurden aufgezeichnet:", "Verbindung",
                           "Bitte haben Sie Geduld...", "Systeminformation"})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
}

TEST(ConsoleWindow, ShowsTheLogoOfThePictureStore) {
  {
    Tqd_protocol withoutStore;
    EXPECT_TRUE(withoutStore.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
  }
  QPixmap logo(16, 16);
  logo.fill(Qt::red);
  setSoftwarePictureLookup([&](const QString& name) { return name == QLatin1String("DLGLOGO") ? logo : QPixmap(); });
  Tqd_protocol withStore;
  setSoftwarePictureLookup({});
  EXPECT_EQ(withStore.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().size(), QSize(16, 16));
}

TEST(ConsoleWindow, EndsOnlyThroughItsButtons) {
  Tqd_protocol console;
  EXPECT_FALSE(console.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(console.windowFlags().testFlag(Qt::CustomizeWindowHint));
  console.show();
  QTest::keyClick(&console, Qt::Key_Escape);
  EXPECT_TRUE(console.isVisible());
  console.close();
  EXPECT_TRUE(console.isVisible());
}

TEST(ConsoleWindow, ButtonsCloseWithTheirResults) {
  struct Case {
    const char* button;
    int result;
  };
  for (const Case& c : {Case{"btnexit", ui::mrRetry}, Case{"Button2", ui::mrCancel}}) {
    Tqd_protocol console;
    whenConsoleShows(
        [&](Tqd_protocol& shown) { shown.findChild<QPushButton*>(QString::fromLatin1(c.button))->click(); });
    EXPECT_EQ(console.exec(), c.result) << c.button;
  }
}

}  // namespace
}  // namespace velmora::core
