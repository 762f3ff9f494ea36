#pragma once

#include "contacts/telephonyaddon/tapi_addon.h"
#include "platform/registry/tests/fresh_hive.h"
#include "platform/telephony/simulated_line.h"
#include "platform/ui/testing/scripted_messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace velmora::contacts::testing {

// An empty registry, every message box scripted, and an add-on over a
// simulated line with one fully capable line ("Simulierte Leitung").
class TelephonyDialogsTest : public registry::FreshHive {
 protected:
  void SetUp() override {
    FreshHive::SetUp();
    line = std::make_unique<telephony::SimulatedLine>();
    addon = std::make_unique<TvelmTapiAddon>();
    addon->SetTapiPro(line.get());
  }
  void TearDown() override {
    addon.reset();
    line.reset();
    releaseClosedWindows();
  }

  // Opens the add-on's line as the main window would for a call.
  void openLine() {
    ASSERT_TRUE(line->open(telephony::SimulatedLine::defaultLineName(), telephony::MediaMode::AutomatedVoice,
                           telephony::CallPrivilege::Owner)
                    .ok());
  }

  static void releaseClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  ui::testing::ScriptedMessages messages;
  std::unique_ptr<telephony::SimulatedLine> line;
  std::unique_ptr<TvelmTapiAddon> addon;
};

}  // namespace velmora::contacts::testing
