#include "desk/windowtools/language_switch.h"

#include "core/startup/translation.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/ui/translate.h"
#include "platform/ui/translation_catalogue.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

// Every caption of the window that the switch translates, by object.
QStringList captions(Tfrm_kdr1& window) {
  QStringList all;
  for (QAction* a : window.findChildren<QAction*>()) all << a->objectName() + QLatin1Char('=') + a->text();
  for (QMenu* m : window.findChildren<QMenu*>()) all << m->objectName() + QLatin1Char('=') + m->title();
  for (int i = 0; i < window.favinfo->count(); ++i) all << window.favinfo->tabText(i);
  for (int i = 0; i < window.list_engaging->headerItem()->columnCount(); ++i)
    all << window.list_engaging->headerItem()->text(i);
  return all;
}

class LanguageSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString catalogue = core::Translation::catalogueFile(QStringLiteral("en"));
    QDir().mkpath(QFileInfo(catalogue).absolutePath());
    QFile::remove(catalogue);
    ASSERT_TRUE(
        QFile::copy(velmora::testing::binDir() + QStringLiteral("/locale/en/LC_MESSAGES/velmora.mo"), catalogue));
  }
  void TearDown() override { core::Translation::setCurrentLanguage(QStringLiteral("de")); }

  testing::FakeSession session;
};

TEST_F(LanguageSwitch, EnglishAndBackLeavesEveryCaptionGerman) {
  Tfrm_kdr1 window(session);
  auto* dataLabel = new QLabel(QStringLiteral("Kunde"), &window);  // a value of the card, not a caption
  const QStringList german = captions(window);

  ReTranslateOntheFly(window, QStringLiteral("en"));
  EXPECT_EQ(window.menu(QStringLiteral("Extras1"))->title(), "Tools");
  EXPECT_EQ(window.action(QStringLiteral("Kundelschen1"))->text(), "Delete address");
  EXPECT_EQ(window.action(QStringLiteral("VelmoraHilfe1"))->text(), "Help");
  EXPECT_EQ(window.favinfo->tabText(0), "Contact persons");
  EXPECT_EQ(window.list_engaging->headerItem()->text(1), "Date");
  EXPECT_EQ(dataLabel->text(), "Kunde");
  EXPECT_NE(captions(window), german);
  EXPECT_TRUE(session.calls.contains(QStringLiteral("softRestart")));  // "Aktualisieren" ends the switch

  ReTranslateOntheFly(window, QStringLiteral("de"));
  const QStringList back = captions(window);
  ASSERT_EQ(back.size(), german.size());
  for (qsizetype i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], german[i]);
  EXPECT_EQ(ui::translate("Extras"), "Extras");
}

TEST_F(LanguageSwitch, WithoutACatalogueTheCaptionsStayGerman) {
  QFile::remove(core::Translation::catalogueFile(QStringLiteral("en")));
  Tfrm_kdr1 window(session);
  const QStringList german = captions(window);
  ReTranslateOntheFly(window, QStringLiteral("en"));
  EXPECT_EQ(captions(window), german);
}

}  // namespace
}  // namespace velmora::desk
