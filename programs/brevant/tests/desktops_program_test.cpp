// The desktops in the program as it is put together, on the tenant's
// document store: the first login's three layouts, the three desktop kinds,
// a new shared layout stored under a name typed into the prompt, and that
// layout coming back from the tenant after the desktop was changed. It runs
// under a window manager where there is one; with VELMORA_SCREENSHOT_DIR set
// the test keeps a picture of each kind.

#include "core/controls/band_bar.h"
#include "core/forms/tests/modal_helper.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/users/velm_user.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/datafields/group_manager.h"
#include "desk/datafields/gruppen.h"
#include "desk/desktops/active_desktops.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QTest>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using ui::testing::ScriptedMessages;

class DesktopsProgramTest : public testing::ProgramTest {
 protected:
  static QStringList bands(TAddressCard& card, TDataFieldDesk& desk) {
    QStringList names;
    for (int band = 0; band < card.CoolBar1->bandCount(); ++band) {
      QString caption;
      desk.groups()->GetGroupCaption(card.CoolBar1->imageIndex(band), caption);
      names.append(caption);
    }
    return names;
  }
  // A window manager sizes and maximises the window after a round trip.
  static void settle() { QTest::qWait(300); }
};

TEST_F(DesktopsProgramTest, DesktopKindsAndASharedLayoutKeptInTheTenant) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  const QString shared = QStringLiteral("Vertrieb's Nord/Süd");
  struct Seen {
    bool ran = false;
    int userLayouts = -1;
    QStringList userLayoutNames;
    QStringList small, big, mini, smallAgain, sharedLoaded;
    bool bigHidesTheRightSide = false, miniHidesTheRightSide = false;
    int sharedLayouts = -1;
    QStringList sharedMenu;
  } seen;

  EXPECT_EQ(
      runProgram([&](Tfrm_kdr1& window) {
        seen.ran = true;
        window.resize(1280, 800);
        auto* card = window.findChild<TAddressCard*>();
        auto* desk = window.findChild<TDataFieldDesk*>();
        database::TDATA* data = database::DATA();
        if (card == nullptr || desk == nullptr || data == nullptr) return;
        seen.userLayouts = data->CountRecords(QStringLiteral("select * from VELMDOCS where ID2 = -2 and ID3 = -%1")
                                                  .arg(desk->desktops().UserManager->User()),
                                              QString());
        seen.userLayoutNames = desk->desktops().GetDesktopNames();
        enterCompany(window, *card, QStringLiteral("Meier GmbH"));
        window.Speichern1Click();

        // The small desktop with the group "Infos", stored as a new shared layout.
        window.action(QStringLiteral("Infogruppeanzeigen1"))->trigger();
        settle();
        seen.small = bands(*card, *desk);
        testing::keepScreenshot(window, "desktop-small.png");
        whenModal<QInputDialog>([&shared](QInputDialog& prompt) {
          prompt.setTextValue(shared);
          prompt.accept();
        });
        window.action(QStringLiteral("NeueAnordnung1"))->trigger();
        seen.sharedLayouts = data->CountRecords(QStringLiteral("select * from VELMDOCS where ID2 = -1"), QString());
        for (const QAction* entry : window.menu(QStringLiteral("DesktopSchemas1"))->actions())
          seen.sharedMenu.append(entry->text());

        // The user's own small desktop shows the address only from now on.
        window.action(QStringLiteral("AlleGruppenausblenden1"))->trigger();
        window.action(QStringLiteral("Anordnungspeichern1"))->trigger();

        window.action(QStringLiteral("KleinerDesktop1"))->trigger();
        settle();
        seen.big = bands(*card, *desk);
        seen.bigHidesTheRightSide = !window.move_right_panel->isVisible();
        testing::keepScreenshot(window, "desktop-big.png");
        window.action(QStringLiteral("MiniDesktop1"))->trigger();
        settle();
        seen.mini = bands(*card, *desk);
        seen.miniHidesTheRightSide = !window.move_right_panel->isVisible();
        testing::keepScreenshot(window, "desktop-mini.png");
        window.action(QStringLiteral("GroerDesktop1"))->trigger();
        window.resize(1280, 800);
        seen.smallAgain = bands(*card, *desk);

        // The shared layout comes from the tenant, not from the working file.
        QFile::remove(QDir(layoutFolder()).filePath(layoutFileName(shared)));
        window.menu(QStringLiteral("DesktopSchemas1"))->actions().front()->trigger();
        seen.sharedLoaded = bands(*card, *desk);
      }),
      0);

  ASSERT_TRUE(seen.ran);
  EXPECT_EQ(seen.userLayouts, 3);
  EXPECT_EQ(seen.userLayoutNames, (QStringList{"Standard Desktop", "Big Desktop", "Mini Desktop"}));
  EXPECT_EQ(seen.small, (QStringList{"Adresse", "Infos"}));
  EXPECT_EQ(seen.sharedLayouts, 1);
  EXPECT_EQ(seen.sharedMenu, QStringList{shared});
  EXPECT_EQ(seen.big, QStringList{"Adresse"});
  EXPECT_TRUE(seen.bigHidesTheRightSide);
  EXPECT_EQ(seen.mini, QStringList{"Adresse"});
  EXPECT_TRUE(seen.miniHidesTheRightSide);
  EXPECT_EQ(seen.smallAgain, QStringList{"Adresse"});
  EXPECT_EQ(seen.sharedLoaded, (QStringList{"Adresse", "Infos"}));
}

}  // namespace
}  // namespace velmora::desk
