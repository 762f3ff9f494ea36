// The options dialog's telephony hooks over a registered add-on: they exist
// only while one is registered, the set-up tests the line through the main
// window, and the dialling parameters show how the current address's number
// would be dialled.
#include "desk/optionscommands/telephony_options_hooks.h"

#include "core/optionsdialog/options_dialog_hooks.h"
#include "core/startup/startup_modules.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/mainwindow/telephony_events.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "desk/telephony/testing/fake_telephony_addon.h"
#include "platform/ui/testing/scripted_messages.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <memory>

namespace velmora::desk {
namespace {

using core::optionsdialog::optionsDialogHooks;
using testing::FakeTelephonyAddon;

// Gives each test a data module and freshly applied hooks with no add-on registered. The add-on
// and the window are created or registered by the tests that need them.
class TelephonyOptionsHooks : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    core::optionsdialog::clearOptionsDialogHooks();
    // The hooks object is shared by the whole process, and the listener is added only by the first
    // registration. Later tests therefore rely on the direct apply inside this call.
    registerTelephonyOptionsHooks();
  }
  void TearDown() override {
    // The window goes first, while the add-on and the data module still exist. The add-on is then
    // unregistered before the member it points to is destroyed.
    window.reset();
    setTelephonyAddon(nullptr);
    core::optionsdialog::clearOptionsDialogHooks();
    DataModuleFixture::TearDown();
  }

  // The main window as the start-up makes it (MainWindow() answers it).
  Tfrm_kdr1& openWindow() {
    core::StartupModules modules;
    registerMainWindowModule(modules, [] {
      MainWindowParts parts;
      parts.session = std::make_unique<testing::FakeSession>();
      return parts;
    });
    // The fixture keeps the window alive after the local modules object is gone; the reference
    // returned below is valid until TearDown resets it.
    window = modules.createMainWindow();
    return *MainWindow();
  }

  FakeTelephonyAddon addon;
  std::unique_ptr<core::StartupMainWindow> window;
};

TEST_F(TelephonyOptionsHooks, TheHooksFollowTheRegisteredAddon) {
  // This is a reference to the shared hooks, so the checks below see each change without fetching
  // them again.
  const auto& hooks = optionsDialogHooks();
  EXPECT_FALSE(hooks.tapiLineName || hooks.setupTelephony || hooks.dialingProperties) << "no add-on";
  setTelephonyAddon(&addon);
  ASSERT_TRUE(hooks.tapiLineName && hooks.setupTelephony && hooks.dialingProperties);
  EXPECT_EQ(hooks.tapiLineName(), QStringLiteral("SIP 100"));
  setTelephonyAddon(nullptr);
  EXPECT_FALSE(hooks.tapiLineName || hooks.setupTelephony || hooks.dialingProperties);
}

// The set-up opens the line afresh through the window; the window's error
// picture shows the outcome.
TEST_F(TelephonyOptionsHooks, TheSetUpTestsTheLineThroughTheWindow) {
  Tfrm_kdr1& main = openWindow();
  setTelephonyAddon(&addon);
  // The test asks isHidden, the label's own state. isVisible would also be false whenever a parent
  // is not shown.
  QLabel& error = *main.telephonyEvents().cti_tapierror;
  addon.opens = false;
  EXPECT_FALSE(optionsDialogHooks().setupTelephony(nullptr));
  EXPECT_FALSE(error.isHidden());
  // The assistant is expected even though the line then fails to open, as the set-up comes before
  // the test of the line.
  EXPECT_EQ(addon.calls, QStringList{QStringLiteral("ShowConfigAssistant")});

  // Only this flag changes between the two runs; opens stays false. The second success therefore
  // comes from what the assistant saved, and the error picture must disappear again.
  addon.assistantSaves = true;
  EXPECT_TRUE(optionsDialogHooks().setupTelephony(nullptr));
  EXPECT_TRUE(error.isHidden());
  EXPECT_TRUE(addon.open);
  EXPECT_EQ(optionsDialogHooks().tapiLineName(), QStringLiteral("SIP 200")) << "the line the assistant set up";
}

TEST_F(TelephonyOptionsHooks, DialingPropertiesShowTheCurrentAddressesNumberAsDialled) {
  // The dialogue takes its number from the current address, so the address has to be selected
  // first. No main window is needed here.
  ASSERT_TRUE(data().GotoAdresse(newAddress(QStringLiteral("Ruf"), QStringLiteral("040123"))));
  setTelephonyAddon(&addon);
  {
    ui::testing::ScriptedMessages messages;
    // UseTransDail is not set yet, so the canonical form +49 040123 is shown but 040123 is what
    // would be dialled.
    messages.expect(ui::mrOk,
                    QStringLiteral("Telefonnummer: 040123\nKanonische Form: +49 040123\nGewählt wird: 040123"));
    optionsDialogHooks().dialingProperties(nullptr);
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Wahlparameter"));
  }
  // With the option on, the canonical form goes through TranslateNumber: 040123 becomes +49 040123
  // and then T:+49 040123. The "T:" marks that the add-on's translation was used.
  subSystem().InternalOptions().UseTransDail = true;
  ui::testing::ScriptedMessages messages;
  // Only the last line of the text is given, since it is the one the option changes.
  messages.expect(ui::mrOk, QStringLiteral("Gewählt wird: T:+49 040123"));
  optionsDialogHooks().dialingProperties(nullptr);
}

}  // namespace
}  // namespace velmora::desk
