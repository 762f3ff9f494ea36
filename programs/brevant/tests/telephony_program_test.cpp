// The telephony in the started program over the simulated line: an
// incoming call is identified in the phone-number index and shown in the
// active-call window, whose "Im Desktop zeigen" moves the card to the
// caller; the card's "Festnetz anrufen" dials the address's number.

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonyconfig/line_settings.h"
#include "contacts/telephonyconfig/tapi_info.h"
#include "contacts/telephonydialogs/qa_calldlg.h"
#include "contacts/telephonydialogs/telephony_windows.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/mainwindow/telephony_events.h"
#include "platform/telephony/simulated_line.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"
#include "testsupport/qt_printers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora::desk {
namespace {

using ui::testing::ScriptedMessages;

class TelephonyProgramTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    core::testing::setString(registry::HKEY_CURRENT_USER, core::optionkeys::kEnv, QStringLiteral("UseCTI"),
                             QStringLiteral("1"));
    contacts::LineSettings settings;
    settings.backend = contacts::LineBackend::Simulated;
    contacts::saveLineSettings(settings);
    contacts::vMTapiInfo info;
    info.Line_Name = telephony::SimulatedLine::defaultLineName();
    info.Version = contacts::vMTapiInfo::testedVersion();
    info.RingsToAnswer = -1;
    info.Save(contacts::kTapiApplicationName);
  }

  static void enterCompanyWithPhone(Tfrm_kdr1& window, TAddressCard& card, const QString& name, const QString& phone) {
    enterCompany(window, card, name);
    type(card.Frame_Corp1->kdr_tel, phone);
    window.Speichern1Click();
  }
};

TEST_F(TelephonyProgramTest, AnIncomingCallIsIdentifiedShownAndMovesTheCardToTheCaller) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool lineOpen = false;
    int krause = 0, meier = 0, cardBeforeDesktop = 0, cardAfterDesktop = 0;
    QString status, party, dialled;
    bool windowShown = false, answerOffered = false, incomingPicture = false, connectedAfterAnswer = false,
         callingPicture = false, landlineCommand = false, mobileCommand = true;
  } seen;
  EXPECT_EQ(
      runProgram([&](Tfrm_kdr1& window) {
        auto* card = window.findChild<TAddressCard*>();
        auto* addon = window.findChild<contacts::TvelmTapiAddon*>(QStringLiteral("velmTapiAddon1"));
        ASSERT_NE(card, nullptr);
        ASSERT_NE(addon, nullptr);
        auto* line = qobject_cast<telephony::SimulatedLine*>(addon->TapiPro());
        ASSERT_NE(line, nullptr);
        seen.lineOpen = line->isOpen();
        database::TDATA* data = database::DATA();

        enterCompanyWithPhone(window, *card, QStringLiteral("Krause KG"), QStringLiteral("030 1234567"));
        seen.krause = data->CurrentAdressId();
        enterCompanyWithPhone(window, *card, QStringLiteral("Meier GmbH"), QStringLiteral("089 7654321"));
        seen.meier = data->CurrentAdressId();

        // Krause KG calls from abroad's point of view: "+49 30 ...".
        ASSERT_TRUE(line->injectIncomingCall({QStringLiteral("+49301234567"), QString(), telephony::CallerIdAddress}));
        QApplication::processEvents();
        seen.incomingPicture = window.telephonyEvents().cti_income->isVisibleTo(&window);
        seen.status = addon->CallInfo().Status;
        auto* windows = static_cast<contacts::TelephonyWindows*>(addon->dialogs());
        contacts::Tqa_calldlg* call = windows->callDialog();
        ASSERT_NE(call, nullptr);
        seen.windowShown = call->isVisible();
        seen.party = call->edt_firma->text();
        seen.answerOffered = call->btn_answer->isVisibleTo(call) && !call->btn_hangUp->isVisibleTo(call);
        testing::keepScreenshot(*call, "active-call-window.png");

        seen.cardBeforeDesktop = data->CurrentAdressId();
        call->btn_desktop->click();
        QApplication::processEvents();
        seen.cardAfterDesktop = data->CurrentAdressId();

        call->restoreFromShrunk();
        call->btn_answer->click();
        QApplication::processEvents();
        seen.connectedAfterAnswer = line->callState() == telephony::CallState::Connected;
        if (windows->callDialog() != nullptr) windows->callDialog()->btn_hangUp->click();
        QApplication::processEvents();

        // Dialling the card's address: Krause KG is on the card now.
        window.InitTelephony(false);
        seen.landlineCommand = window.action(QStringLiteral("Festnetzanrufen1"))->isEnabled();
        seen.mobileCommand = window.action(QStringLiteral("Handyanrufen1"))->isEnabled();
        window.action(QStringLiteral("Festnetzanrufen1"))->trigger();
        QApplication::processEvents();
        seen.dialled = line->dialledNumber();
        seen.callingPicture = window.telephonyEvents().cti_call->isVisibleTo(&window);
        line->hangUp();
        QApplication::processEvents();
      }),
      0);
  EXPECT_TRUE(seen.lineOpen);
  EXPECT_TRUE(seen.landlineCommand);
  EXPECT_FALSE(seen.mobileCommand) << "Krause KG has no mobile number to dial";
  EXPECT_GT(seen.krause, 0);
  EXPECT_NE(seen.krause, seen.meier);
  EXPECT_TRUE(seen.incomingPicture);
  EXPECT_TRUE(seen.status.startsWith(QStringLiteral("Erkannte Rufnummer +49301234567, 100 %")))
      << seen.status.toStdString();
  EXPECT_TRUE(seen.windowShown);
  EXPECT_TRUE(seen.answerOffered) << "an incoming call is answered from the window";
  EXPECT_TRUE(seen.party.startsWith(QStringLiteral("Krause KG"))) << seen.party.toStdString();
  EXPECT_EQ(seen.cardBeforeDesktop, seen.meier);
  EXPECT_EQ(seen.cardAfterDesktop, seen.krause);
  EXPECT_TRUE(seen.connectedAfterAnswer);
  EXPECT_EQ(seen.dialled, QStringLiteral("030 1234567"));
  EXPECT_TRUE(seen.callingPicture);
}

}  // namespace
}  // namespace velmora::desk
