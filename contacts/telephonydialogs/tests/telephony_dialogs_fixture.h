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

  // Opens the line through the add-on with a tested configuration; a line
  // that refuses to hand over its calls is opened to monitor only.
  void openAddonLine(bool monitorOnly) {
    vMTapiInfo& info = addon->Information();
    info.Version = vMTapiInfo::testedVersion();
    info.Line_Name = telephony::SimulatedLine::defaultLineName();
    if (monitorOnly)
      line->failNextOpen(telephony::LineOpenError::InvalidMediaMode, QStringLiteral("LINEERR_INVALMEDIAMODE"));
    ASSERT_TRUE(addon->OpenLine());
    ASSERT_EQ(addon->OpenCallPrivilege(),
              monitorOnly ? telephony::CallPrivilege::Monitor : telephony::CallPrivilege::Owner);
  }

  static void releaseClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  ui::testing::ScriptedMessages messages;
  std::unique_ptr<telephony::SimulatedLine> line;
  std::unique_ptr<TvelmTapiAddon> addon;
};

}  // namespace velmora::contacts::testing
