#include "core/startup/application_tag.h"

#include "core/log/command_line.h"
#include "core/startup/vmcompiler.h"
#include "platform/ui/termination.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

TEST(ApplicationTag, AnAbandonedStartStaysAbandoned) {
  ApplicationTag tag;
  tag.set(ApplicationTag::kAutomation);
  EXPECT_EQ(tag.value(), 17);
  tag.set(ApplicationTag::kGoOn);
  EXPECT_EQ(tag.value(), 0) << "automation mode goes back to 0 before the main window";
  tag.set(-1);
  EXPECT_FALSE(tag.abandoned());

  ui::resetTerminationForTesting();
  tag.abandonStart();
  EXPECT_TRUE(ui::terminationRequested());
  for (int later : {0, 17, -1}) {
    tag.set(later);
    EXPECT_EQ(tag.value(), 15) << later;
  }
  ui::resetTerminationForTesting();
}

TEST(ScriptEngineModule, TheDebugSwitchMakesScriptErrorsOpenTheEditor) {
  for (const auto& [switches, debug] : {std::pair{QStringList{}, ""}, std::pair{QStringList{"/DEBUG"}, "debug"}}) {
    setCommandLineForTesting(switches);
    EXPECT_EQ(Tvmcompiler().Debug, debug);
  }
  setCommandLineForTesting({});
}

}  // namespace
}  // namespace velmora::core
