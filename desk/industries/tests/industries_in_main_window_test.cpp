// The industries form from the main window: its command opens it, and an
// industry added there is in the card's industry lists once it closes.

#include "core/forms/tests/modal_helper.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "desk/addresscard/address_card.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/industries/frm_branche.h"
#include "desk/industries/industries_module.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/dataset/widgets/db_edit.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace velmora::desk {
namespace {

// Builds a real main window and address card over the data module, with a fake session for the
// window. The card has to be attached, since ShowIndustries looks for it among the window's
// children.
class IndustriesInMainWindow : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    data().ActivateDatasets(true);
    registerIndustriesModule();  // before the window is built, as the program does
    fakeSession.rights.Admin = true;
    window = std::make_unique<Tfrm_kdr1>(fakeSession);
    card = std::make_unique<TAddressCard>(data(), session(), subSystem().InternalOptions());
    card->attachTo(*window);
    window->show();
  }
  void TearDown() override {
    // Taken down in the reverse order of building, the card before the window it is attached to.
    card.reset();
    window.reset();
    // Registration outlives the window, so it is undone to leave no command for the next test.
    clearRegisteredMainWindowCommands();
    DataModuleFixture::TearDown();
  }

  testing::FakeSession fakeSession;
  std::unique_ptr<Tfrm_kdr1> window;
  std::unique_ptr<TAddressCard> card;
};

TEST_F(IndustriesInMainWindow, ANewIndustryIsInTheCardsListAfterTheFormCloses) {
  QAction* command = window->action(QStringLiteral("Branchenbearbeiten1"));
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->isEnabled());
  // Makes sure the name is absent beforehand; otherwise finding it at the end would prove nothing.
  EXPECT_EQ(card->Frame_Corp1->kdr_branche->findText(QStringLiteral("Maschinenbau")), -1);

  bool opened = false;
  // Set up before the trigger, because trigger() returns only after the modal form has closed.
  core::testing::whenModal<Tfrm_branche>([&](Tfrm_branche& form) {
    opened = true;
    form.btn_new->click();
    form.branche->insert(QStringLiteral("Maschinenbau"));
    form.btn_save->click();
    form.btn_close->click();
  });
  command->trigger();
  // Shows that the steps inside the callback really ran.
  EXPECT_TRUE(opened);
  EXPECT_NE(card->Frame_Corp1->kdr_branche->findText(QStringLiteral("Maschinenbau")), -1);
}

}  // namespace
}  // namespace velmora::desk
