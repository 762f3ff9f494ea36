// The serial-action launcher and the window's serial job: a run started
// through it is seen as running by the stop command and the close question.
#include "desk/cardcommands/serial_action.h"

#include "core/log/command_line.h"
#include "database/session/progress_window.h"
#include "desk/cardcommands/mail_writer.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/ui/testing/scripted_messages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace velmora::desk {
namespace {

using testing::FakeCard;
using testing::FakeSession;
using ui::testing::ScriptedMessages;

const QStringList kSql = {QStringLiteral("SELECT * from ADRESSE"), QStringLiteral("WHERE ADRESS_ID = 7")};

int start(const TQrtoInitData& options) { return StartSerialAction(kSql, kSql[0], kSql[1], QString(), options); }

class SerialAction : public ::testing::Test {
 protected:
  SerialAction() {
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    window = std::make_unique<Tfrm_kdr1>(session, &card);
    setSerialJobWindow(window.get());
  }
  ~SerialAction() override {
    setSerialActionRunner(nullptr);
    setSerialRunStopper(nullptr);
    setSerialJobWindow(nullptr);
    database::CloseProgressWindow();
    core::setCommandLineForTesting({});
  }
  // A run that goes on in the background after the runner returned, as a
  // merge run does with its batch progress.
  void registerBackgroundRun() {
    setSerialActionRunner(
        [this](const QStringList&, const QString&, const QString&, const QString&, const TQrtoInitData&) {
          ++runs;
          window->BeginBatchProgress(QStringLiteral("Serienbrief"), QString(), 10);
          return 0;
        });
    setSerialRunStopper([this] { ++stops; });
  }
  FakeSession session;
  FakeCard card;
  std::unique_ptr<Tfrm_kdr1> window;
  int runs = 0;
  int stops = 0;
};

TEST_F(SerialAction, WithoutRunnerShowsTheNoticeAndLeavesTheJobIdle) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("noch nicht verfügbar"));
  TQrtoInitData options;
  options.ShowDialog = true;
  EXPECT_EQ(start(options), 0);
  EXPECT_TRUE(window->serialJobIdle());
}

// The runner sees the job running and gets the statement as given; a run
// over when the runner returns leaves the job idle; only a shown dialog
// gives its result.
TEST_F(SerialAction, RunnerRunsWithTheJobMarkedAndGivesItsResultOnlyForAShownDialog) {
  QStringList seenSql;
  bool runningDuringRun = false;
  setSerialActionRunner([&](const QStringList& sql, const QString& select, const QString& where, const QString& order,
                            const TQrtoInitData&) {
    seenSql = sql;
    seenSql << select << where << order;
    runningDuringRun = !window->serialJobIdle();
    return 1;
  });
  TQrtoInitData options;
  options.TemplateId = 12;
  for (const bool shown : {true, false}) {
    options.ShowDialog = shown;
    EXPECT_EQ(start(options), shown ? 1 : 0) << shown;
    EXPECT_TRUE(runningDuringRun) << shown;
    EXPECT_TRUE(window->serialJobIdle()) << shown;
    EXPECT_EQ(currentSendOptions(), options) << shown;
  }
  EXPECT_EQ(seenSql, (kSql + QStringList{kSql[0], kSql[1], QString()}));
}

TEST_F(SerialAction, AFailingRunnerIsReportedAndEndsTheJob) {
  setSerialActionRunner([](const QStringList&, const QString&, const QString&, const QString&,
                           const TQrtoInitData&) -> int { throw std::runtime_error("Vorlage fehlt"); });
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("\"Serienaktion;Vorlage fehlt\""));
  TQrtoInitData options;
  options.ShowDialog = true;
  EXPECT_EQ(start(options), 0);
  EXPECT_TRUE(window->serialJobIdle());
}

// A second start while the first run goes on asks first: No starts nothing,
// Yes stops the running job and starts the new one.
TEST_F(SerialAction, ASecondStartDuringARunAsksWhetherToStopIt) {
  registerBackgroundRun();
  start(TQrtoInitData());
  ASSERT_FALSE(window->serialJobIdle());
  {
    ScriptedMessages messages;
    messages.expect(ui::mrNo, QStringLiteral("noch eine Serienverarbietung in Gange"));
    EXPECT_EQ(start(TQrtoInitData()), 0);
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(stops, 0);
  EXPECT_FALSE(window->serialJobIdle());
  {
    ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("noch eine Serienverarbietung in Gange"));
    start(TQrtoInitData());
  }
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(runs, 2);
}

TEST_F(SerialAction, StopSerialJobStopsTheRunningJobOnlyAndEndsItsProgress) {
  registerBackgroundRun();
  window->StopSerialJob();
  EXPECT_EQ(stops, 0);  // nothing runs
  start(TQrtoInitData());
  ASSERT_TRUE(database::IsProgressWindowShown());
  window->StopSerialJob();
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(window->serialJobIdle());
  EXPECT_FALSE(database::IsProgressWindowShown());
}

// The close question sees a run started from the card: No keeps the window
// and the run, Yes stops the run and the window closes.
TEST_F(SerialAction, TheCloseQuestionSeesARunStartedFromTheCard) {
  registerBackgroundRun();
  start(TQrtoInitData());
  window->show();
  {
    ScriptedMessages messages;
    messages.expect(ui::mrNo, QStringLiteral("Es läuft noch eine Serienverarbeitung."));
    EXPECT_FALSE(window->close());
  }
  EXPECT_EQ(stops, 0);
  EXPECT_FALSE(session.calls.contains(QStringLiteral("closeDesktop")));
  {
    ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("Es läuft noch eine Serienverarbeitung."));
    EXPECT_TRUE(window->close());
  }
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(session.calls.contains(QStringLiteral("closeDesktop")));
}

// Word not ready ends a batch (the window comes back, the job is idle) and
// tells the user what to check.
TEST_F(SerialAction, WordNotReadyEndsTheBatchAndSaysWhatToCheck) {
  registerBackgroundRun();
  start(TQrtoInitData());
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Microsoft(R) Word ist zur Zeit nicht bereit."));
  window->ShowWordNotReady();
  EXPECT_TRUE(window->serialJobIdle());
  EXPECT_FALSE(database::IsProgressWindowShown());
}

TEST_F(SerialAction, MailGoesToTheWriterOnlyWithAnAddress) {
  std::vector<std::pair<QString, int>> written;
  {
    ScriptedMessages messages;
    messages.expect(ui::mrOk, QStringLiteral("noch nicht verfügbar"));
    WriteMail(*window, QStringLiteral("eva@berg.de"), 3);
  }
  setMailWriter([&](int, const QString& email, int apId) {
    written.emplace_back(email, apId);
    return true;
  });
  WriteMail(*window, QString(), 3);
  WriteMail(*window, QStringLiteral("eva@berg.de"), 3);
  setMailWriter(nullptr);
  EXPECT_EQ(written, (std::vector<std::pair<QString, int>>{{QStringLiteral("eva@berg.de"), 3}}));
}

}  // namespace
}  // namespace velmora::desk
