#include "core/console/console_progress.h"

#include "core/console/tests/console_test_support.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>

namespace velmora::core {
namespace {

class ConsoleProgress : public ::testing::Test {
 protected:
  void TearDown() override { CloseSystemConsoleProgress(); }

  static Tqd_protocol& theProgressWindow() {
    const QList<Tqd_protocol*> consoles = openConsoles();
    EXPECT_EQ(consoles.size(), 1);
    return *consoles.first();
  }
};

TEST_F(ConsoleProgress, ShowsOnlyTheProgressPageWithoutWaiting) {
  ShowSystemConsoleProgress(100, QStringLiteral("Erstellen Sie Mandant auf Server"));
  Tqd_protocol& window = theProgressWindow();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(window.Memo1->toPlainText(), QStringLiteral("Server Transaktion durchführen."));
  EXPECT_EQ(window.pinfo->text(), QStringLiteral("Erstellen Sie Mandant auf Server"));
  EXPECT_EQ(window.Progress->maximum(), 100);
  EXPECT_FALSE(window.Progress->isHidden());
  EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet2);
  EXPECT_FALSE(window.PageControl1->isTabVisible(window.PageControl1->indexOf(window.TabSheet1)));
  EXPECT_TRUE(window.PageControl1->isTabVisible(window.PageControl1->indexOf(window.TabSheet2)));
}

TEST_F(ConsoleProgress, TheBarShowsOnlyForAMaximumAboveZero) {
  for (int maximum : {0, -1}) {
    ShowSystemConsoleProgress(maximum, QStringLiteral("Bitte warten"));
    EXPECT_TRUE(theProgressWindow().Progress->isHidden()) << maximum;
  }
}

TEST_F(ConsoleProgress, StepsMoveTheBarAndNumberTheText) {
  ShowSystemConsoleProgress(100, QStringLiteral("Tabelle "));
  struct Step {
    int position;
    int maximum;
    int value;
    int barMaximum;
    const char* label;
  };
  const Step steps[] = {
      {-1, 100, 1, 100, "Tabelle -1"},     {-1, 100, 2, 100, "Tabelle -1"},
      {150, 200, 150, 200, "Tabelle 150"},  // the new maximum comes first
      {-1, 200, 151, 200, "Tabelle -1"},   {500, 200, 200, 200, "Tabelle 500"},
      {7, 20, 7, 20, "Tabelle 7"},
  };
  for (const Step& s : steps) {
    StepSystemConsoleProgress(s.position, s.maximum);
    Tqd_protocol& window = theProgressWindow();
    EXPECT_EQ(window.Progress->value(), s.value) << s.position;
    EXPECT_EQ(window.Progress->maximum(), s.barMaximum) << s.position;
    EXPECT_EQ(window.pinfo->text(), QString::fromUtf8(s.label));
  }
}

TEST_F(ConsoleProgress, OneSharedWindowFromShowToClose) {
  StepSystemConsoleProgress(5, 10);  // nothing open: nothing happens
  EXPECT_TRUE(openConsoles().isEmpty());
  ShowSystemConsoleProgress(10, QStringLiteral("eins"));
  QPointer<Tqd_protocol> first = &theProgressWindow();
  ShowSystemConsoleProgress(10, QStringLiteral("zwei"));
  EXPECT_TRUE(first.isNull()) << "the earlier window stays open";
  EXPECT_EQ(theProgressWindow().pinfo->text(), QStringLiteral("zwei"));
  CloseSystemConsoleProgress();
  EXPECT_TRUE(openConsoles().isEmpty());
  CloseSystemConsoleProgress();
}

TEST_F(ConsoleProgress, AProgressWindowOfItsOwnLivesWithItsObject) {
  QPointer<Tqd_protocol> window;
  {
    TvelmProgressWindow progress;
    window = &progress.window();
    progress.Show(-1, QStringLiteral("Der Branchenschlüssel wird jetzt installiert."));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Progress->isHidden());
    EXPECT_EQ(window->Progress->maximum(), 100) << "a maximum below 0 is left alone";
    EXPECT_EQ(window->pinfo->text(), QStringLiteral("Der Branchenschlüssel wird jetzt installiert."));
    EXPECT_EQ(window->PageControl1->currentWidget(), window->TabSheet2);
    progress.Show(40, QStringLiteral("weiter"));
    EXPECT_EQ(window->Progress->maximum(), 40);
    EXPECT_FALSE(window->Progress->isHidden());
  }
  EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace velmora::core
