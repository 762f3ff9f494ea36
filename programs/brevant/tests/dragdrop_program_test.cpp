// Drag and drop and the direct import in the program as it is put
// together: the start-up creates the drop module and the services, the
// main window's card takes a dropped street and a pasted city, and the
// saved address keeps both.

#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "desk/addresscard/address_card.h"
#include "desk/dragdrop/card_field_popup.h"
#include "desk/dragdrop/direct_import_assistent.h"
#include "desk/dragdrop/drag_drop_module.h"
#include "desk/dragdrop/tests/text_drop.h"
#include "desk/hierarchy/hry_scheme.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/db/testing/query_rows.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace velmora::desk {
namespace {

using ui::testing::ScriptedMessages;

class DragDropProgramTest : public testing::ProgramTest {};

TEST_F(DragDropProgramTest, ADroppedStreetAndAPastedCityAreSavedWithTheNewAddress) {
  ScriptedMessages messages;
  // This is the one message the test scripts. The fixture has switched off the contact person
  // question, so saving the new company does not ask it.
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  // The dialog answers must be in place before runProgram, which returns only after the program
  // has ended.
  database::testing::scriptTenantCreationAndLogin(tenantFile);
  // The line break is deliberate: the final query expects both lines of the street unchanged.
  const QString street = QStringLiteral("Hinterhaus\r\nHauptstraße 5");
  QGuiApplication::clipboard()->setText(QStringLiteral("Meier GmbH\nAugsburg\n"));

  // Filled inside the running program and checked after it has ended. The defaults are failing
  // values, so a step that was not reached shows up below.
  struct Seen {
    bool ran = false, registered = false, services = false, dropped = false;
    QStringList offered;
  } seen;
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              seen.ran = true;
              auto* card = window.findChild<TAddressCard*>();
              auto* popup = window.findChild<CardFieldPopup*>();
              // This leaves only the callback; runProgram still quits the program, and the
              // expectations on the untouched fields fail.
              if (card == nullptr || popup == nullptr) return;
              // The count is exact, so registering one field more or fewer fails here.
              seen.registered = modul_dragdrop() != nullptr && modul_dragdrop()->registeredCount() == 24;
              const TDirectImportAssistent* import = GetDirectImportAssistent();
              seen.services = import != nullptr && import->Run && GetHryService() != nullptr;

              // This already types "Hauptstraße 5" and "München", so the drop and the paste must
              // replace text, not just fill empty fields.
              enterCompany(window, *card, QStringLiteral("Meier GmbH"));
              seen.dropped = testing::dropText(card->Frame_Corp1->kdr_str, street);
              QTest::mousePress(card->Frame_Corp1->kdr_ort, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
              popup->frmkdr1_mainPopup();
              for (QAction* item : popup->Einfgen1->actions()) {
                seen.offered << TDirectImportAssistent::lineOf(*item);
                // Both clipboard lines are recorded, but only the city is inserted.
                if (TDirectImportAssistent::lineOf(*item) == QLatin1String("Augsburg")) item->trigger();
              }
              window.Speichern1Click();
            }),
            0);
  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.registered);
  EXPECT_TRUE(seen.services);
  EXPECT_TRUE(seen.dropped);
  // The clipboard text ends with a newline, yet no empty third entry may be offered.
  EXPECT_EQ(seen.offered, (QStringList{QStringLiteral("Meier GmbH"), QStringLiteral("Augsburg")}));
  // Reads committed data after the program's end; the expected row is "Hinterhaus", CR LF,
  // "Hauptstraße 5|Augsburg".
  EXPECT_EQ(db::testing::committedRows(tenantFile, QStringLiteral("select STRASSE || '|' || ORT from ADRESSE "
                                                                  "where FIRMA = 'Meier GmbH'")),
            QStringList{street + QStringLiteral("|Augsburg")});
}

}  // namespace
}  // namespace velmora::desk
