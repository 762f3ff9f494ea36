#pragma once

#include "core/services/velm_services.h"
#include "database/datamodule/data_module.h"
#include "database/session/tests/session_fixture.h"
#include "desk/addresscard/address_card.h"
#include "desk/dragdrop/direct_import_assistent.h"
#include "desk/dragdrop/drag_drop_module.h"
#include "desk/dragdrop/drag_drop_startup.h"
#include "desk/dragdrop/tests/text_drop.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/testing/scripted_messages.h"

#include <memory>

// The main window with its address card over a real tenant, with the drop
// module and the direct import attached as the program attaches them, and
// one company "Alt GmbH" as the current address.
namespace velmora::desk::testing {

class CardWindowFixture : public database::testing::SessionFixture {
 protected:
  void SetUp() override {
    // The session creates its services: the direct import is the program's.
    core::registerServiceFactory(QStringLiteral("DIA"), [] { return std::make_unique<TDirectImportAssistent>(); });
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    execAsOtherUser(
        QStringLiteral("insert into ADRESSE (FIRMA, FIRMA2, STRASSE, TYP, ADRART) "
                       "values ('Alt GmbH', 'Alt', 'Altweg 1', 0, 'Kunde')"));
    data = std::make_unique<database::TDATA>(session(), subSystem());
    data->ActivateDatasets(true);
    data->ResetAdresseSQL();
    module = std::make_unique<Tmodul_dragdrop>();
    fakeSession.rights.Admin = true;
    window = std::make_unique<Tfrm_kdr1>(fakeSession);
    card = std::make_unique<TAddressCard>(*data, session(), subSystem().InternalOptions());
    card->attachTo(*window);
    attachDragDrop(*window);
    window->resize(1280, 800);
    window->show();
  }

  void TearDown() override {
    card.reset();
    window.reset();
    module.reset();
    data.reset();
    SessionFixture::TearDown();
    core::registerServiceFactory(QStringLiteral("DIA"), {});
  }

  static bool drop(QWidget* control, const QString& text) { return dropText(control, text); }
  // Discards the input as the user does ("Änderungen zurücksetzen?" Yes).
  void discardInput() {
    ui::testing::ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
    window->SpeedButton10Click();
  }

  QString column(const QString& name) const { return data->ADRESSE->fieldByName(name).asString(); }
  TDirectImportAssistent& directImport() const { return *GetDirectImportAssistent(); }

  testing::FakeSession fakeSession;
  std::unique_ptr<database::TDATA> data;
  std::unique_ptr<Tmodul_dragdrop> module;
  std::unique_ptr<Tfrm_kdr1> window;
  std::unique_ptr<TAddressCard> card;
};

}  // namespace velmora::desk::testing
