/*
 * Drives the small telephony dialogs through their public widgets and checks what they leave
 * behind: the answer and dialog result, the add-on's Information, the levels of the phone and the
 * edited line settings. The busy dialog, the person list and the SIP account form need no add-on
 * and run as plain tests. The tests of the volume dialog, the manual dial window and the window
 * lifetimes use the fixture, which sets up a new add-on over a simulated line for each of them.
 * Windows closed there go by deferred deletion, so their pointers are checked after
 * releaseClosedWindows.
 */
#include "contacts/telephonydialogs/corner_placement.h"
#include "contacts/telephonydialogs/person_list_view.h"
#include "contacts/telephonydialogs/qa_busy.h"
#include "contacts/telephonydialogs/qa_mandlg.h"
#include "contacts/telephonydialogs/qa_voldlg.h"
#include "contacts/telephonydialogs/qd_sipaccount.h"
#include "contacts/telephonydialogs/telephony_windows.h"
#include "contacts/telephonydialogs/tests/telephony_dialogs_fixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

namespace velmora::contacts::testing {
namespace {

using desk::TAdressTyp;

// The box decides what "Neuer Versuch" means: checked it gives Schedule and mrOk, unchecked Now
// and mrRetry. "Abbrechen" gives Cancel even with the box checked.
TEST(BusyDialog, AnswersByBoxAndButton) {
  const struct {
    bool checked;
    int delayMs;
    bool retry;  // "Neuer Versuch", else "Abbrechen"
    BusyAnswer::Kind kind;
    int result;
  } cases[] = {
      {true, 300000, true, BusyAnswer::Schedule, ui::mrOk},
      {false, 300000, true, BusyAnswer::Now, ui::mrRetry},
      {true, 300000, false, BusyAnswer::Cancel, ui::mrCancel},
  };
  for (const auto& c : cases) {
    Tqa_busy dialog;
    EXPECT_FALSE(dialog.cb_autoRedial->isChecked());
    // The slider counts milliseconds: it starts at 3 minutes and ends at 15, so the 300000 of the
    // cases (5 minutes) is in range and setValue does not clamp it.
    EXPECT_EQ(dialog.tb_delay->value(), 180000);
    EXPECT_EQ(dialog.tb_delay->maximum(), 900000);
    EXPECT_FALSE(dialog.tb_delay->isEnabled()) << "the delay waits for the box";
    dialog.cb_autoRedial->setChecked(c.checked);
    EXPECT_EQ(dialog.tb_delay->isEnabled(), c.checked);
    dialog.tb_delay->setValue(c.delayMs);
    // Shown first, so that isVisible() being false at the end proves that the button closed the
    // dialog.
    dialog.show();

    (c.retry ? dialog.btn_retry : dialog.btn_cancel)->click();

    EXPECT_EQ(dialog.answer().kind, c.kind) << c.checked << c.retry;
    EXPECT_EQ(dialog.result(), c.result);
    if (c.kind == BusyAnswer::Schedule) {
      EXPECT_EQ(dialog.answer().delayMs, 300000);
    }
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST(BusyDialog, ClosedWithoutAButtonIsCancel) {
  Tqa_busy dialog;
  // With the box checked, a stale or default answer of Schedule would show up here. reject() is
  // also what Escape leads to in a QDialog.
  dialog.cb_autoRedial->setChecked(true);
  dialog.show();
  dialog.reject();
  EXPECT_EQ(dialog.answer().kind, BusyAnswer::Cancel);
}

TEST(PersonListView, OneItemPerCandidateWithKindPictureAndIndex) {
  QTreeWidget view;
  // A row left from an earlier search. Filling must replace it, so the count below is 3 and not 4.
  new QTreeWidgetItem(&view, {QStringLiteral("alt")});
  const desk::TPersonsResult persons = {{QStringLiteral("Muster GmbH"), 1, 0, 1, TAdressTyp::atxCorp},
                                        {QStringLiteral("Probe Hans"), 2, 0, 1, TAdressTyp::atxMan},
                                        {QStringLiteral("Beispiel Anna"), 3, 4, 2, TAdressTyp::atxWoMan}};

  FillPersonListView(&view, persons);

  ASSERT_EQ(view.topLevelItemCount(), 3);
  for (int row = 0; row < 3; ++row) {
    const QTreeWidgetItem* item = view.topLevelItem(row);
    EXPECT_EQ(item->text(0), persons.at(row).Caption);
    // The candidates come in the order company, man, woman, so the picture number expected for
    // each equals its row, 0 to 2, just as its index does.
    EXPECT_EQ(item->data(0, kCandidateImageRole).toInt(), row);
    EXPECT_EQ(item->data(0, kCandidateIndexRole).toInt(), row);
    EXPECT_FALSE(item->icon(0).isNull());
  }
  EXPECT_TRUE(view.updatesEnabled());
  FillPersonListView(&view, {});
  EXPECT_EQ(view.topLevelItemCount(), 0);
}

using SmallDialogsTest = TelephonyDialogsTest;

TEST_F(SmallDialogsTest, VolumeDialogStartsAtTheConfigurationAndSetsThePhone) {
  openLine();
  // Set before the dialog is built, because the bars are read straight after construction.
  addon->Information().Volume = 1000;
  addon->Information().Gain = 2000;
  Tqa_voldlg dialog(*addon);
  EXPECT_EQ(dialog.tb_volume->value(), 1000);
  EXPECT_EQ(dialog.tb_gain->value(), 2000);
  EXPECT_EQ(dialog.tb_volume->maximum(), 65535);
  dialog.tb_volume->setValue(30000);
  dialog.tb_gain->setValue(40000);
  EXPECT_EQ(line->phoneVolume(), 0) << "the bars act on \"Weiter\" only";

  dialog.btn_weiter->click();

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(addon->Information().Volume, 30000);
  EXPECT_EQ(addon->Information().Gain, 40000);
  EXPECT_EQ(line->phoneVolume(), 30000);
  EXPECT_EQ(line->phoneGain(), 40000);
  // Read back from the registry, which the fixture starts empty: 0 instead of 30000 shows that the
  // new level stayed in the add-on's memory.
  vMTapiInfo stored;
  stored.Load(kTapiApplicationName);
  EXPECT_EQ(stored.Volume, 0) << "the levels are not saved";
}

TEST_F(SmallDialogsTest, ManualDialWindowFollowsTheTypedNumberInTheCorner) {
  int earlierHandlerRuns = 0;
  desk::TPerson& person = addon->CallInfo().ManPerson;
  // The window has to chain this handler, not replace it. The count goes to 1 with "0" before the
  // window, to 2 with "030" while it is open and to 3 with "0301" after it.
  person.OnNumberChange = [&earlierHandlerRuns] { ++earlierHandlerRuns; };
  person.setNumber(QStringLiteral("0"));
  {
    Tqa_mandlg window(*addon);
    window.show();
    EXPECT_EQ(window.edt_number->text(), QStringLiteral("0"));
    EXPECT_TRUE(window.edt_number->isReadOnly());
    person.setNumber(QStringLiteral("030"));
    EXPECT_EQ(window.edt_number->text(), QStringLiteral("030"));
    EXPECT_EQ(earlierHandlerRuns, 2);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NEAR(window.windowOpacity(), 200.0 / 255.0, 0.01);
    EXPECT_EQ(window.frameGeometry().topLeft(), cornerPosition(workAreaOf(&window), window.frameGeometry().size()));
  }
  // The window is destroyed by now. A handler of its own left in the person would run on a dead
  // object here.
  person.setNumber(QStringLiteral("0301"));
  EXPECT_EQ(earlierHandlerRuns, 3) << "the earlier handler is back after the window";
}

TEST_F(SmallDialogsTest, WindowsOfTheAddOnLiveWhileShown) {
  addon->setDialogs(std::make_unique<TelephonyWindows>());
  auto* windows = static_cast<TelephonyWindows*>(addon->dialogs());

  windows->showManualDialDialog(*addon);
  ASSERT_TRUE(windows->manualDialDialogShown());
  // QPointer turns null when its object is deleted, which separates "no longer shown" (at once)
  // from "deleted" (after the deferred deletion).
  QPointer<Tqa_mandlg> manual = windows->manualDialDialog();
  windows->closeManualDialDialog();
  EXPECT_FALSE(windows->manualDialDialogShown());
  releaseClosedWindows();
  EXPECT_TRUE(manual.isNull());

  addon->ShowCallDialog();
  ASSERT_TRUE(windows->callDialogShown());
  QPointer<Tqa_calldlg> call = windows->callDialog();
  EXPECT_EQ(call->parent(), nullptr) << "the application owns the active-call window";
  addon->setCallDlgShow(false);
  EXPECT_FALSE(windows->callDialogShown());
  releaseClosedWindows();
  EXPECT_TRUE(call.isNull());

  // Closed by the window manager, the window goes the same way.
  addon->CallInfo().UseFirstPerson = true;
  addon->ShowCallDialog();
  call = windows->callDialog();
  ASSERT_FALSE(call.isNull());
  call->close();
  // Closing the window directly must reset the add-on's state as well, or the add-on would still
  // count the window as shown.
  EXPECT_FALSE(addon->CallDlgShow());
  EXPECT_FALSE(addon->CallInfo().UseFirstPerson);
  releaseClosedWindows();
  EXPECT_TRUE(call.isNull());
}

TEST(SipAccountForm, EditsTheAccountAndKeepsTheRest) {
  LineSettings given;
  given.backend = LineBackend::Sip;
  given.account = {QStringLiteral("4930111222"), QStringLiteral("sip.example.net"), QStringLiteral("geheim"), false};
  // The port stands for the settings that the form must hand back unchanged while the user name
  // and the registration are edited.
  given.options.controlPort = 4555;
  Tqd_sipaccount form(given);
  EXPECT_EQ(form.edt_password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.edt_password->text(), QStringLiteral("geheim"));
  EXPECT_EQ(form.cmb_backend->currentText(), QStringLiteral("SIP-Telefon (baresip)"));

  // The blanks around the number must be gone in settings().
  form.edt_user->setText(QStringLiteral(" 4930999 "));
  form.cb_register->setChecked(true);
  LineSettings edited = form.settings();
  EXPECT_EQ(edited.account.user, QStringLiteral("4930999"));
  EXPECT_EQ(edited.account.domain, QStringLiteral("sip.example.net"));
  EXPECT_TRUE(edited.account.registerAtDomain);
  EXPECT_EQ(edited.options.controlPort, 4555);

  form.cmb_backend->setCurrentIndex(form.cmb_backend->findText(QStringLiteral("Simulierte Leitung")));
  EXPECT_FALSE(form.edt_user->isEnabled());
  EXPECT_EQ(form.settings().backend, LineBackend::Simulated);
}

}  // namespace
}  // namespace velmora::contacts::testing
