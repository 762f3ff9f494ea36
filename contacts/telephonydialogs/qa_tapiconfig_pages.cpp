/*
 * Builds the wizard's four pages: each build method creates its controls, keeps the ones needed
 * later in the dialog's public members and connects their signals before it returns the page.
 * Those members are null until their builder has run, so the builders must come before any code
 * that fills or reads the controls. Button clicks and list choices then go to the dialog's action
 * methods. The two level bars go straight to the line device instead, and only while phoneOpen_ is
 * set, which the phone tests do.
 */
#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/qa_tapiconfig.h"
#include "contacts/telephonydialogs/qd_about.h"
#include "platform/ui/translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

// The four pages of the set-up wizard and what their controls are bound to.
namespace velmora::contacts {

namespace {

// Where both level bars stand until the phone tests move them to the levels read from the phone.
// It is a display position, not a level that has been sent to a device.
constexpr int kLevelStart = 25000;

// The object name is a fixed key for finding the control and stays untranslated; only the text
// goes through the translation. The start state is set here, before the builders connect any
// signal, so it does not run a toggled handler.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* text, bool checked = false) {
  auto* box = new QCheckBox(ui::translate(text), parent);
  box->setObjectName(QLatin1String(name));
  box->setChecked(checked);
  return box;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* text) {
  auto* created = new QPushButton(ui::translate(text), parent);
  created->setObjectName(QLatin1String(name));
  return created;
}

// The range has to be set before the value: a new QSlider goes up to 99, so 25000 would be cut
// down to 99 if it were set first. A page step moves the bar by a tenth of the full range.
QSlider* levelBar(QWidget* parent, const char* name) {
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setObjectName(QLatin1String(name));
  bar->setRange(0, telephony::PhoneLevelMax);
  bar->setPageStep(telephony::PhoneLevelMax / 10);
  bar->setValue(kLevelStart);
  return bar;
}

}  // namespace

// Makes the same button for each of the four pages, so the name "btn_close" occurs four times in
// the dialog; look it up below its page, not below the dialog. accept() ends in the virtual
// done(), which this class overrides, so closing this way runs that override too.
QPushButton* Tqa_tapiconfig::closeButton(QWidget* page) {
  QPushButton* close = pushButton(page, "btn_close", "Beenden");
  // Leaves without saving anything.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  return close;
}

QWidget* Tqa_tapiconfig::buildDevicePage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(ui::translate("Verfügbare Leitung"), page));
  lv_lines = new QTreeWidget(page);
  lv_lines->setObjectName(QStringLiteral("lv_lines"));
  // The lines form a flat list, so no room is kept for expand arrows.
  lv_lines->setRootIsDecorated(false);
  lv_lines->setHeaderLabels({ui::translate("Geräte-Namen"), ui::translate("Art")});
  layout->addWidget(lv_lines, 1);
  layout->addWidget(closeButton(page), 0, Qt::AlignRight);
  // itemClicked comes from the user's click, not from setting the current item in code. Code that
  // preselects a line has to call lineChosen itself to get the same effect.
  connect(lv_lines, &QTreeWidget::itemClicked, this, &Tqa_tapiconfig::lineChosen);
  return page;
}

QWidget* Tqa_tapiconfig::buildTestPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  lv_results = new QTreeWidget(page);
  lv_results->setObjectName(QStringLiteral("lv_results"));
  lv_results->setRootIsDecorated(false);
  lv_results->setHeaderHidden(true);
  layout->addWidget(lv_results, 1);
  auto* buttons = new QHBoxLayout;
  btn_call = pushButton(page, "btn_call", "Anrufen...");
  btn_wait = pushButton(page, "btn_wait", "Auf Anrufe warten");
  btn_hangUp = pushButton(page, "btn_hangUp", "Auflegen");
  // Without a call there is nothing to hang up, so the page starts with the calling and waiting
  // buttons only.
  btn_hangUp->hide();
  buttons->addWidget(btn_call);
  buttons->addWidget(btn_wait);
  buttons->addWidget(btn_hangUp);
  buttons->addStretch();
  layout->addLayout(buttons);
  memo_status = new QPlainTextEdit(page);
  memo_status->setObjectName(QStringLiteral("memo_status"));
  // The memo is a log: code can still append to it, the user can read and copy but not type.
  memo_status->setReadOnly(true);
  layout->addWidget(memo_status, 1);
  layout->addWidget(closeButton(page), 0, Qt::AlignRight);
  connect(btn_call, &QPushButton::clicked, this, &Tqa_tapiconfig::btn_callClick);
  connect(btn_wait, &QPushButton::clicked, this, &Tqa_tapiconfig::btn_waitClick);
  connect(btn_hangUp, &QPushButton::clicked, this, &Tqa_tapiconfig::btn_hangUpClick);
  return page;
}

QWidget* Tqa_tapiconfig::buildAdjustPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* rings = new QHBoxLayout;
  cb_autoAnswer = checkBox(page, "cb_autoAnswer", "Anrufe automatisch nach");
  // The start value "2" is the same one that the toggled handler below writes when automatic
  // answering is switched on.
  edt_rings = new QLineEdit(QStringLiteral("2"), page);
  edt_rings->setObjectName(QStringLiteral("edt_rings"));
  // The validator keeps out letters and numbers above 99 but still lets the field be empty while
  // typing. An empty ring count is therefore possible and is left for copyControlsToConfiguration
  // to refuse.
  edt_rings->setValidator(new QIntValidator(0, 99, edt_rings));
  edt_rings->setMaximumWidth(40);
  // Matches the unchecked box beside it; from here on the toggled handler keeps the two in step.
  edt_rings->setEnabled(false);
  rings->addWidget(cb_autoAnswer);
  rings->addWidget(edt_rings);
  rings->addWidget(new QLabel(ui::translate("Klingeltönen annehmen."), page));
  rings->addStretch();
  layout->addLayout(rings);
  cb_hold = checkBox(page, "cb_hold", "Leitungsmerkmal \"HOLD\" verwenden");
  cb_hangUpBusy = checkBox(page, "cb_hangUpBusy", "Ist die Leitung belegt, dann auflegen.", true);
  layout->addWidget(cb_hold);
  layout->addWidget(cb_hangUpBusy);
  auto* line = new QGridLayout;
  edt_lineName = new QLineEdit(page);
  edt_lineName->setObjectName(QStringLiteral("edt_lineName"));
  // Shows the name of the line; another line is chosen through btn_newDevice, not by typing here.
  edt_lineName->setReadOnly(true);
  edt_version = new QLineEdit(page);
  edt_version->setObjectName(QStringLiteral("edt_version"));
  edt_version->setReadOnly(true);
  btn_options = pushButton(page, "btn_options", "Optionen...");
  btn_newDevice = pushButton(page, "btn_newDevice", "Neues Gerät");
  line->addWidget(edt_lineName, 0, 0);
  line->addWidget(btn_options, 0, 1);
  line->addWidget(edt_version, 1, 0);
  line->addWidget(btn_newDevice, 1, 1);
  layout->addLayout(line);

  // The phone controls are children of this group box, so hiding or disabling it takes all of them
  // along.
  pnl_phone = new QGroupBox(page);
  pnl_phone->setObjectName(QStringLiteral("pnl_phone"));
  auto* phone = new QGridLayout(pnl_phone);
  cb_usePhone = checkBox(pnl_phone, "cb_usePhone", "Telefon-Steuerung");
  cmb_phone = new QComboBox(pnl_phone);
  cmb_phone->setObjectName(QStringLiteral("cmb_phone"));
  cb_hook = checkBox(pnl_phone, "cb_hook", "Hörber abnehmen/auflegen erkennen (Hook)");
  cb_volume = checkBox(pnl_phone, "cb_volume", "Volume-Einstellung");
  cb_gain = checkBox(pnl_phone, "cb_gain", "Ton-Einstellung");
  // These three show what the phone can do; the user does not change them.
  for (QCheckBox* shown : {cb_hook, cb_volume, cb_gain}) shown->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Ignoring the mouse is not enough, since a focused check box can still be toggled with the
  // space bar. The boxes stay enabled and so are not greyed out. Their state must remain the
  // phone's own: phoneChosen copies it into services_ and onHook reads cb_hook.
  for (QCheckBox* shown : {cb_hook, cb_volume, cb_gain}) shown->setFocusPolicy(Qt::NoFocus);
  // Unlike the three boxes above, this one is the user's choice and starts switched on.
  cb_phoneButtons = checkBox(pnl_phone, "cb_phoneButtons", "Getippte Telefonknöpfe erkennen", true);
  lbl_phoneState = new QLabel(pnl_phone);
  lbl_phoneState->setObjectName(QStringLiteral("lbl_phoneState"));
  cb_phoneTests = checkBox(pnl_phone, "cb_phoneTests", "Telefon Tests aktivieren");
  memo_phoneTest = new QPlainTextEdit(pnl_phone);
  memo_phoneTest->setObjectName(QStringLiteral("memo_phoneTest"));
  memo_phoneTest->setReadOnly(true);
  tb_volume = levelBar(pnl_phone, "tb_volume");
  tb_gain = levelBar(pnl_phone, "tb_gain");
  phone->addWidget(cb_usePhone, 0, 0);
  phone->addWidget(cmb_phone, 0, 1);
  phone->addWidget(cb_hook, 1, 0);
  phone->addWidget(cb_volume, 2, 0);
  phone->addWidget(cb_gain, 3, 0);
  phone->addWidget(cb_phoneButtons, 4, 0);
  phone->addWidget(lbl_phoneState, 1, 1);
  phone->addWidget(cb_phoneTests, 5, 0);
  // Spans both columns, so the log gets the full width of the panel.
  phone->addWidget(memo_phoneTest, 6, 0, 1, 2);
  phone->addWidget(new QLabel(ui::translate("Lautstärke"), pnl_phone), 7, 0);
  phone->addWidget(tb_volume, 7, 1);
  phone->addWidget(new QLabel(ui::translate("Ton"), pnl_phone), 8, 0);
  phone->addWidget(tb_gain, 8, 1);
  layout->addWidget(pnl_phone, 1);
  layout->addWidget(closeButton(page), 0, Qt::AlignRight);

  // Switching on writes "2" over whatever the field holds. Code that loads a stored ring count
  // must therefore check the box first and set the text afterwards: with 5 stored, the other order
  // would end with 2.
  connect(cb_autoAnswer, &QCheckBox::toggled, this, [this](bool on) {
    edt_rings->setEnabled(on);
    if (on) edt_rings->setText(QStringLiteral("2"));
  });
  connect(btn_options, &QPushButton::clicked, this, &Tqa_tapiconfig::btn_optionsClick);
  // The page must be shown before it is activated, because setActivePage refuses a hidden page.
  // Activating it also runs its page change.
  connect(btn_newDevice, &QPushButton::clicked, this, [this] {
    setPageShown(pgDevice, true);
    setActivePage(pgDevice);
  });
  // activated is sent for a choice by the user, not when code changes the current index. After
  // filling the list, code has to call phoneChosen itself.
  connect(cmb_phone, &QComboBox::activated, this, &Tqa_tapiconfig::phoneChosen);
  connect(cb_phoneTests, &QCheckBox::toggled, this, &Tqa_tapiconfig::phoneTestsToggled);
  // valueChanged also fires when code moves the bar. The phoneOpen_ test keeps such moves from
  // being written to the phone while phoneTestsToggled is still loading the levels.
  connect(tb_volume, &QSlider::valueChanged, this, [this](int level) {
    if (phoneOpen_ && tapi_ != nullptr) tapi_->setPhoneVolume(level);
  });
  // Held back by the same two conditions as the volume bar.
  connect(tb_gain, &QSlider::valueChanged, this, [this](int level) {
    if (phoneOpen_ && tapi_ != nullptr) tapi_->setPhoneGain(level);
  });
  return page;
}

QWidget* Tqa_tapiconfig::buildFinishPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  btn_finish = pushButton(page, "btn_finish", "Fertig");
  // Enter presses this button unless another button has the focus.
  btn_finish->setDefault(true);
  btn_info = pushButton(page, "btn_info", "Info...");
  btn_servicePacket = pushButton(page, "btn_servicePacket", "Service Packet erstellen...");
  // Hidden from the start; the button and its handler exist, but the user does not see it unless
  // other code shows it.
  btn_servicePacket->hide();
  layout->addWidget(btn_finish);
  layout->addWidget(btn_info);
  layout->addWidget(btn_servicePacket);
  layout->addStretch();
  layout->addWidget(closeButton(page), 0, Qt::AlignRight);
  connect(btn_finish, &QPushButton::clicked, this, &Tqa_tapiconfig::btn_finishClick);
  // The about box lives for this one call and is modal, so the wizard waits until it is closed.
  connect(btn_info, &QPushButton::clicked, this, [this] { Tqd_about(this).exec(); });
  // Asks for the file; the configuration has nothing to export into it.
  connect(btn_servicePacket, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, ui::translate("Service Packet erstellen..."), QString(),
                                                      ui::translate("Registrierungs-Datei (*.reg);;Alle Dateien (*)"));
    if (!file.isEmpty()) addon_.Information().ExportServicePackage();
  });
  return page;
}

}  // namespace velmora::contacts
