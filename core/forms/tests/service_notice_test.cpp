#include "core/forms/service_notice.h"

#include "core/forms/tests/modal_helper.h"
#include "platform/ui/termination.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace velmora::core {
namespace {

QString pageText(const QStackedWidget& book) {
  QStringList texts;
  for (const QLabel* label : book.currentWidget()->findChildren<QLabel*>()) texts.append(label->text());
  return texts.join(QLatin1Char('|'));
}

TEST(ServiceNotice, EachKindShowsItsPage) {
  struct Case {
    unsigned char kind;
    const char* page;
    const char* text;
  };
  const Case cases[] = {
      {1, "VersionInfoInvalid",
       "Versionsinformation ungültig.|Beim lesen der Versionskennung der Datenbank ist ein Fehler aufgetreten. Bitte "
       "informiere Deinen Administrator."},
      {2, "NewerVersion",
       "Neue Version erkannt.|Dieser Mandant wurde mit einer neueren Version erstellt. Der Mandant kann nicht mit "
       "dieser Version verwendet werden. Bitte informiere Deinen Administrator oder besorge Dir ein Upgrade."},
      {3, "IbNotRun",
       "SQL Server nicht bereit.|Der InterBase/Firebird Server konnte nicht gefunden werden. Der InterBase/Firebird "
       "Server wird benötigt, um die Software auszuführen.\n\nEin Neustart Ihres Computers kann das Problem beheben."},
      {0, "Empty", ""},
      {9, "Empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Tqa_update_dlg notice;
    notice.selectKind(c.kind);
    EXPECT_EQ(notice.scr->currentWidget()->objectName(), c.page);
    EXPECT_EQ(pageText(*notice.scr), c.text);
  }
}

TEST(ServiceNotice, OffersOnlyToEndTheProgram) {
  ui::resetTerminationForTesting();
  int abandoned = 0;
  setAbandonStartHandler([&] { ++abandoned; });
  testing::whenModal<Tqa_update_dlg>([&](Tqa_update_dlg& notice) {
    EXPECT_EQ(notice.windowTitle(), "Desktop Service benötigt");
    EXPECT_EQ(notice.scr->currentWidget()->objectName(), "IbNotRun");
    EXPECT_FALSE(notice.btn_weiter->isVisible());
    EXPECT_EQ(notice.Button2->text(), "Beenden");
    EXPECT_FALSE(notice.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Neither Escape nor a close request ends the notice.
    QTest::keyClick(&notice, Qt::Key_Escape);
    notice.close();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(abandoned, 0);
    notice.Button2->click();
  });
  EXPECT_FALSE(ShowUpdateDialog(snServerNotRunning));
  EXPECT_EQ(abandoned, 1);
  EXPECT_TRUE(ui::terminationRequested());
  setAbandonStartHandler(nullptr);
  ui::resetTerminationForTesting();
}

}  // namespace
}  // namespace velmora::core
