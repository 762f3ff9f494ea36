/*
 * Drives the options dialog through its public controls and compares the result with the options
 * in memory and in the registry. A test prepares the options or hooks first, then constructs the
 * dialog, which loads its controls at that moment, and then sets controls or clicks buttons. The
 * dialog is never run with exec, so visibility is asked relative to the dialog and not to the
 * screen. Message and input boxes are answered by scripts that must exist before the click that
 * opens them.
 */
#include "core/options/tests/fresh_settings.h"
#include "core/optionsdialog/options_dialog_hooks.h"
#include "core/optionsdialog/qd_options2.h"
#include "core/subsystem/velm_subsystem.h"
#include "platform/ui/testing/scripted_inputs.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace velmora::core {
namespace {

using optionsdialog::clearOptionsDialogHooks;
using optionsdialog::optionsDialogHooks;
using ui::testing::ScriptedInputs;
using ui::testing::ScriptedMessages;

// Gives a test a loaded sub-system object and empty dialog hooks. The hooks are shared by all
// tests in the process, so they are cleared before and after; a hook left behind could refer to
// local variables of a finished test.
class OptionsDialogTest : public testing::FreshSettings {
 protected:
  void SetUp() override {
    FreshSettings::SetUp();
    clearOptionsDialogHooks();
    sub = std::make_unique<TvelmSubSystem>();
    sub->LoadDataBasics();
    sub->LoadOptions();
  }
  void TearDown() override { clearOptionsDialogHooks(); }

  // setCheckState emits itemChanged just as a click by the user does, so handlers connected to the
  // list run here too.
  static void check(QListWidget& list, int row, bool on) {
    list.item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }

  // The options as a new sub-system object reads them from the registry.
  static std::unique_ptr<TvelmSubSystem> reloaded() {
    // A second object reads everything afresh, so a value found in it must have reached the
    // registry and not just the memory of sub.
    auto again = std::make_unique<TvelmSubSystem>();
    again->LoadDataBasics();
    again->LoadOptions();
    return again;
  }

  // Dialogs hold a reference to this object. As a fixture member it outlives the dialogs, which
  // are local to the test bodies.
  std::unique_ptr<TvelmSubSystem> sub;
};

TEST_F(OptionsDialogTest, OpensWithTheProductCaptionAndTheOptionsInItsControls) {
  // Set before the dialog is built, because it fills its controls from the options on
  // construction. The score of 285 must come out as 86 percent, and a skill of 3 as the lower
  // level of help.
  sub->InternalOptions().DubScore = 285;
  sub->InternalOptions().MerlinSkill = 3;
  sub->InternalOptions().FaxSrv = QStringLiteral("FAXWARE");
  Tqd_options2 dialog(*sub);

  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Velmora einstellen"));
  EXPECT_EQ(dialog.PageControl1->count(), 10);
  EXPECT_EQ(dialog.PageControl1->tabText(5), QStringLiteral("Desktop-Schemas"));
  EXPECT_EQ(dialog.DubScore->value(), 86);
  EXPECT_TRUE(dialog.rdn_merlin2->isChecked());
  EXPECT_FALSE(dialog.rdn_merlin1->isChecked());
  EXPECT_EQ(dialog.faxservice->currentText(), QStringLiteral("Tobit Faxware (David)"));
  EXPECT_TRUE(dialog.FaxInfo->text().contains(QStringLiteral("href=\"AF\"")));
  EXPECT_EQ(dialog.info_TapiLineName->text(), QStringLiteral("<keines>"));  // no main window
  EXPECT_TRUE(dialog.CtiInfo->text().contains(QStringLiteral("CTI Optionen")));
  EXPECT_EQ(dialog.MSInfo->text(), QStringLiteral("Microsoft(R) Office 97"));
  // isHidden asks for the panel's own state; isVisible would be false in any case while the dialog
  // is not shown.
  EXPECT_TRUE(dialog.tapipanel->isHidden());
  // Commands whose part is not in this build are disabled, not faked.
  EXPECT_FALSE(dialog.Button2->isEnabled());
  EXPECT_FALSE(dialog.Button3->isEnabled());
  EXPECT_FALSE(dialog.Button5->isEnabled());
  for (QComboBox* pick : {dialog.faxservice, dialog.stdprinter, dialog.qrtowordver, dialog.qrtoformat,
                          dialog.sprachtreiber, dialog.sorttreiber, dialog.runstate})
    EXPECT_FALSE(pick->isEditable()) << pick->objectName().toStdString();
  EXPECT_TRUE(dialog.land_cur->isEditable());
}

// Goes through the three kinds of index on one dialog: a single page, all pages with "Standard",
// and all pages without it. The last step follows -6 on purpose, as it has to hide a button that
// was already showing.
TEST_F(OptionsDialogTest, ThePageIndexDecidesWhichPagesAndWhetherStandardShow) {
  Tqd_options2 dialog(*sub);
  dialog.showPages(7);
  for (int page = 0; page < 10; ++page) EXPECT_EQ(dialog.PageControl1->isTabVisible(page), page == 7) << page;
  EXPECT_EQ(dialog.PageControl1->currentIndex(), 7);
  EXPECT_FALSE(dialog.StdBtn->isVisibleTo(&dialog));

  dialog.showPages(-6);
  for (int page = 0; page < 10; ++page) EXPECT_TRUE(dialog.PageControl1->isTabVisible(page)) << page;
  EXPECT_EQ(dialog.PageControl1->currentIndex(), 0);
  EXPECT_TRUE(dialog.StdBtn->isVisibleTo(&dialog));

  dialog.showPages(-1);
  EXPECT_FALSE(dialog.StdBtn->isVisibleTo(&dialog));
}

// Sets controls of several pages, clicks OK and checks the values through a freshly loaded object.
// Most of the work is in conversions: 50 percent becomes a score of 165, list positions become
// codes or numbers, and some boxes mean the opposite of their option.
TEST_F(OptionsDialogTest, OkWritesTheControlsAndSavesTheOptions) {
  Tqd_options2 dialog(*sub);
  dialog.DubScore->setValue(50);
  check(*dialog.be_common, 1, true);  // Xtrasearch
  check(*dialog.be_tak, 1, true);     // only own campaigns: TAkAll off
  dialog.bemrs->setChecked(true);
  dialog.eMailText->setPlainText(QStringLiteral("Guten Tag\nIhr Team"));
  dialog.auto_use->setChecked(true);
  dialog.auto_server->setText(QStringLiteral("updates.example"));
  dialog.auto_code->setText(QStringLiteral("Kennwort-1"));
  dialog.sorttreiber->setCurrentIndex(1);
  dialog.qrtoformat->setCurrentIndex(1);
  // Unchecked is the case that stores "1", as the box and the option run in opposite directions.
  dialog.qrtoautoconfig->setChecked(false);
  dialog.cache_letitbe->setChecked(true);
  dialog.custommode->setChecked(true);
  dialog.runstate->setCurrentIndex(2);
  // An empty currency is not saved as such: OK falls back to the euro sign, which the last check
  // expects.
  dialog.land_cur->setCurrentText(QString());

  // click runs the slot directly, so result() is set although no event loop of the dialog was
  // started.
  dialog.OKBtn->click();

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const auto again = reloaded();
  const TvelmOptions& o = again->InternalOptions();
  EXPECT_EQ(o.DubScore, 165);
  EXPECT_TRUE(o.Xtrasearch);
  EXPECT_FALSE(o.TAkAll);
  EXPECT_EQ(o.StdAdressTyp, 2);
  EXPECT_EQ(o.MailText, (QStringList{"Guten Tag", "Ihr Team"}));
  EXPECT_TRUE(o.AutoUpdate);
  EXPECT_EQ(o.AU_Server, QStringLiteral("updates.example"));
  EXPECT_EQ(o.AU_Code, QStringLiteral("Kennwort-1"));
  EXPECT_FALSE(hiveText().contains(QStringLiteral("Kennwort-1")));  // stored protected
  EXPECT_EQ(o.StdLangCollate, QStringLiteral("EN_US"));
  EXPECT_EQ(o.format, QStringLiteral("1"));
  EXPECT_EQ(o.autoconfig, QStringLiteral("1"));
  EXPECT_EQ(o.autoclearing, QString());
  EXPECT_EQ(o.CMode, 1);
  EXPECT_EQ(o.CC, 2);
  EXPECT_EQ(o.Money, QStringLiteral("€"));
}

TEST_F(OptionsDialogTest, CancelLeavesTheOptionsInMemoryAndInTheRegistry) {
  // Saving first gives the registry a full state to compare with; the final check then finds even
  // a single changed value.
  sub->SaveOptions();
  const QString stored = hiveText();
  Tqd_options2 dialog(*sub);
  dialog.DubScore->setValue(10);
  check(*dialog.be_fields, 0, true);
  dialog.auto_server->setText(QStringLiteral("anders"));

  dialog.CancelBtn->click();

  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(sub->InternalOptions().DubScore, 285);
  EXPECT_FALSE(sub->InternalOptions().CheckStreet);
  EXPECT_EQ(sub->InternalOptions().AU_Server, QString());
  EXPECT_EQ(hiveText(), stored);
}

TEST_F(OptionsDialogTest, StandardSetsTheStandardOptionsInMemoryOnlyAfterYes) {
  // The three values differ from what a reset or the defaults would give: FaxSrv and CheckStreet
  // must change after Yes, while AutoUpdate is outside the standard options and must stay on.
  sub->InternalOptions().FaxSrv = QStringLiteral("WINFAX");
  sub->InternalOptions().CheckStreet = false;
  sub->InternalOptions().AutoUpdate = true;
  sub->SaveOptions();
  const QString stored = hiveText();
  Tqd_options2 dialog(*sub);
  dialog.showPages(-6);
  {
    // The block limits the script to one click, so the answer No cannot mix with the Yes that
    // follows.
    ScriptedMessages boxes;
    boxes.expect(ui::mrNo, QStringLiteral("Standardoptionen wiederherstellen"));
    dialog.StdBtn->click();
  }
  EXPECT_EQ(sub->InternalOptions().FaxSrv, QStringLiteral("WINFAX"));

  {
    ScriptedMessages boxes;
    boxes.expect(ui::mrYes, QStringLiteral("Standardoptionen wiederherstellen"));
    dialog.StdBtn->click();
  }
  EXPECT_EQ(sub->InternalOptions().FaxSrv, QStringLiteral("MSFAX"));
  EXPECT_EQ(dialog.faxservice->currentText(), QStringLiteral("Microsoft Office Fax"));
  EXPECT_EQ(dialog.be_fields->item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(dialog.auto_use->isChecked());  // not a standard option
  EXPECT_EQ(hiveText(), stored);              // saved only by OK
}

// Runs the same steps with No and then Yes; the counter must end at 1, so No leaves the phone
// index alone. A last dialog, opened with telephony already on, must close with OK without asking.
TEST_F(OptionsDialogTest, SwitchingTelephonyOnAsksOnceAndYesReorganisesThePhoneIndex) {
  int reorganised = 0;
  optionsDialogHooks().reorganisePhoneIndex = [&] { ++reorganised; };
  for (const ui::ModalResult answer : {ui::mrNo, ui::mrYes}) {
    // The question depends on telephony being off when the dialog opens, so it is put back before
    // each round.
    sub->InternalOptions().UseCTI = false;
    Tqd_options2 dialog(*sub);
    dialog.rdn_usecti->setChecked(true);
    EXPECT_FALSE(dialog.tapipanel->isHidden());
    ScriptedMessages boxes;
    boxes.expect(answer, QStringLiteral("CTI Funktionalität"));
    // Without the assistant character the notice is an information box.
    if (answer == ui::mrYes) boxes.expect(ui::mrOk, QStringLiteral("für CTI optimiert"));
    dialog.OKBtn->click();
  }
  EXPECT_EQ(reorganised, 1);

  // The rest means something only if the Yes round left telephony on, hence an assertion that
  // stops the test.
  ASSERT_TRUE(sub->InternalOptions().UseCTI);
  Tqd_options2 dialog(*sub);
  ScriptedMessages noBoxes;  // on at opening: any box fails the test
  dialog.OKBtn->click();
  EXPECT_EQ(reorganised, 1);
  EXPECT_TRUE(reloaded()->InternalOptions().UseCTI);
}

TEST_F(OptionsDialogTest, DesktopSchemesAreAddedAndDeletedThroughTheirHooks) {
  QStringList schemes{QStringLiteral("Standard Desktop"), QStringLiteral("Vertrieb")};
  auto& hooks = optionsDialogHooks();
  // The hooks capture the local list by reference, so it plays the part of the scheme store. They
  // are installed before the dialog is built, which reads the names at once: the count is 2
  // straight away.
  hooks.desktopSchemeNames = [&] { return schemes; };
  hooks.saveDesktopScheme = [&](const QString& name) {
    schemes << name;
    return true;
  };
  hooks.deleteDesktopScheme = [&](const QString& name) { return schemes.removeOne(name); };
  Tqd_options2 dialog(*sub);
  ASSERT_EQ(dialog.ListBox1->count(), 2);
  {
    ScriptedInputs inputs;
    // The answers are used in order, one for each click. The existing name and the empty one must
    // not reach the save hook, so just "Service" is added and the list grows from 2 to 3.
    inputs.answer(QStringLiteral("Vertrieb")).answer(QString()).answer(QStringLiteral("Service"));
    dialog.Button5->click();  // a name already in the list
    dialog.Button5->click();  // empty
    dialog.Button5->click();
  }
  EXPECT_EQ(schemes, (QStringList{"Standard Desktop", "Vertrieb", "Service"}));
  EXPECT_EQ(dialog.ListBox1->count(), 3);

  // Row 0 is "Standard Desktop", which is refused with a message; row 1 is "Vertrieb", which goes
  // without a question and leaves two schemes.
  dialog.ListBox1->setCurrentRow(0);
  {
    ScriptedMessages boxes;  // without the assistant the refusal is an information box
    boxes.expect(ui::mrOk, QStringLiteral("können nicht gelöscht werden"));
    dialog.Button6->click();
  }
  dialog.ListBox1->setCurrentRow(1);
  dialog.Button6->click();
  EXPECT_EQ(schemes, (QStringList{"Standard Desktop", "Service"}));
  EXPECT_EQ(dialog.ListBox1->count(), 2);
}

TEST_F(OptionsDialogTest, UncheckingCloseAllWordDocumentsWarns) {
  Tqd_options2 dialog(*sub);
  ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("Alle Word-Dokumente schließen (freigestl. Briefvorlage)"));
  // Setting the state already held emits no itemChanged, so this works only because the row is
  // checked when the dialog opens.
  check(*dialog.be_email, 1, false);
  check(*dialog.be_email, 1, true);  // checking it again says nothing
}

}  // namespace
}  // namespace velmora::core
