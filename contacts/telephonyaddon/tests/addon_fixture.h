#pragma once

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonyaddon/tests/recording_dialogs.h"
#include "platform/registry/tests/fresh_hive.h"
#include "platform/telephony/simulated_line.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <utility>
#include <vector>

namespace velmora::contacts::testing {

// An add-on with recording windows over a simulated line, in an empty
// registry; what the add-on signals is collected.
class AddonTest : public registry::FreshHive {
 protected:
  void SetUp() override {
    FreshHive::SetUp();
    addon = std::make_unique<TvelmTapiAddon>();
    auto recording = std::make_unique<RecordingDialogs>();
    dialogs = recording.get();
    addon->setDialogs(std::move(recording));
    QObject::connect(addon.get(), &TvelmTapiAddon::callStateChange, [this](int state) { states.push_back(state); });
    QObject::connect(addon.get(), &TvelmTapiAddon::callerId,
                     [this](const QString& text, int kind) { reports.emplace_back(text, kind); });
  }

  // A completed configuration for the line (the simulated one by default).
  void configure(int ringsToAnswer = -1, bool hangUpWhenBusy = true,
                 const QString& lineName = telephony::SimulatedLine::defaultLineName()) {
    vMTapiInfo& info = addon->Information();
    info.Version = vMTapiInfo::testedVersion();
    info.Line_Name = lineName;
    info.RingsToAnswer = ringsToAnswer;
    info.HangUpWhenBusy = hangUpWhenBusy;
  }

  // Configured, bound to the line (which runs the hardware detection) and
  // opened.
  void openLine(int ringsToAnswer = -1, bool hangUpWhenBusy = true) {
    configure(ringsToAnswer, hangUpWhenBusy);
    addon->SetTapiPro(&line);
    ASSERT_TRUE(addon->OpenLine());
    markCommands();
  }

  // The line's commands since the last mark.
  void markCommands() { mark = line.commands().size(); }
  QStringList newCommands() const { return line.commands().mid(mark); }

  // Runs what the add-on queued for after the line's handler (the busy
  // dialog).
  static void settle() { QCoreApplication::processEvents(); }

  telephony::SimulatedLine line;
  std::unique_ptr<TvelmTapiAddon> addon;
  RecordingDialogs* dialogs = nullptr;
  std::vector<int> states;
  std::vector<std::pair<QString, int>> reports;
  qsizetype mark = 0;
};

}  // namespace velmora::contacts::testing
