/*
 * Runs a four-page wizard that picks a phone line, tests it, adjusts the options and saves them.
 * setActivePage switches pages and hands over to pageChanged, which closes the device, runs the
 * test, fills the controls and decides which later tabs appear. The pages share one line device,
 * tapi_, which comes from a factory and may be null, and the name in chosenLine_. The controls are
 * copied into the add-on's Information(), which btn_finishClick then writes out.
 */
#include "contacts/telephonydialogs/qa_tapiconfig.h"

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/line_texts.h"
#include "contacts/telephonydialogs/qd_sipaccount.h"
#include "contacts/telephonydialogs/telephony_pictures.h"
#include "platform/registry/registry_error.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora::contacts {

namespace {

constexpr int kRingQuestionFrom = 3;  // rings 1 and 2 only report the call

// A registry error carries its own message; the text of other exceptions is read as UTF-8.
QString errorText(const std::exception& error) {
  if (const auto* registryError = dynamic_cast<const registry::RegistryError*>(&error)) return registryError->message();
  return QString::fromUtf8(error.what());
}

}  // namespace

// The settings are loaded when the factory is called, not when it is made. btn_optionsClick relies
// on this: its second call builds the device from the settings just saved.
Tqa_tapiconfig::LineDeviceFactory Tqa_tapiconfig::storedLineDevice() {
  return [](QObject* parent) { return createLineDevice(loadLineSettings(), parent); };
}

Tqa_tapiconfig::Tqa_tapiconfig(TvelmTapiAddon& addon, QWidget* parent, LineDeviceFactory makeDevice)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      addon_(addon),
      makeDevice_(std::move(makeDevice)) {
  setObjectName(QStringLiteral("qa_tapiconfig"));
  setWindowTitle(ui::translate("Telefonhardware einrichten und anpassen"));
  // Both savers may throw; btn_finishClick and btn_optionsClick turn a std::exception from them
  // into a message and leave the wizard open.
  saveConfiguration = [this] { addon_.Information().Save(addon_.ApplicationName); };
  saveLineSettingsOf = [](const LineSettings& settings) { saveLineSettings(settings); };

  auto* layout = new QHBoxLayout(this);
  auto* tabs = new QVBoxLayout;
  const char* captions[] = {"1.Schritt: Gerät wählen.", "2.Schritt: Kompatibilität testen", "3.Schritt: Anpassen",
                            "4. Fertig"};
  // The loop index is the page number used everywhere else, while the object names count from 1:
  // page 0 is tab_page1.
  for (int page = 0; page < 4; ++page) {
    tab_pages[page] = new QPushButton(ui::translate(captions[page]), this);
    tab_pages[page]->setObjectName(QStringLiteral("tab_page%1").arg(page + 1));
    tab_pages[page]->setFlat(true);
    tab_pages[page]->setCheckable(true);
    tabs->addWidget(tab_pages[page]);
    connect(tab_pages[page], &QPushButton::clicked, this, [this, page] { setActivePage(page); });
  }
  tabs->addStretch();
  layout->addLayout(tabs);
  pc_main = new QStackedWidget(this);
  pc_main->setObjectName(QStringLiteral("pc_main"));
  // The pages must be added in the order of their numbers, because setActivePage passes the number
  // straight to setCurrentIndex.
  pc_main->addWidget(buildDevicePage());
  pc_main->addWidget(buildTestPage());
  pc_main->addWidget(buildAdjustPage());
  pc_main->addWidget(buildFinishPage());
  layout->addWidget(pc_main, 1);
  // setChecked does not emit clicked, so pageChanged does not run during construction.
  tab_pages[pgDevice]->setChecked(true);

  // Comes last because it fills the line list and the phone box, which must exist by then.
  useDevice(makeDevice_(this));
}

Tqa_tapiconfig::~Tqa_tapiconfig() { closeDevice(); }

// Accepts null, which leaves the lists empty and the phone panel disabled. An earlier device is
// not released here; btn_optionsClick deletes it before calling this.
void Tqa_tapiconfig::useDevice(telephony::LineDevice* device) {
  tapi_ = device;
  if (tapi_ != nullptr) {
    connect(tapi_, &telephony::LineDevice::callStateChanged, this, &Tqa_tapiconfig::onCallState);
    connect(tapi_, &telephony::LineDevice::incomingCall, this, &Tqa_tapiconfig::onIncomingCall);
    connect(tapi_, &telephony::LineDevice::hookSwitch, this, &Tqa_tapiconfig::onHook);
    connect(tapi_, &telephony::LineDevice::phoneKey, this, &Tqa_tapiconfig::onKey);
    connect(tapi_, &telephony::LineDevice::lineFailed, this,
            [this](const QString& message) { status(ui::translate("TAPI Fehler: ") + message); });
  }
  fillDeviceLists();
}

void Tqa_tapiconfig::fillDeviceLists() {
  lv_lines->clear();
  cmb_phone->clear();
  if (tapi_ != nullptr) {
    for (const QString& name : tapi_->lineNames()) {
      const telephony::LineCapabilities caps = tapi_->capabilities(name);
      // Skipped lines mean that a row number does not match the position in lineNames(), so lines
      // are looked up by name.
      if (!lineNegotiated(caps)) continue;
      auto* item = new QTreeWidgetItem(lv_lines, {name, lineKindText(caps)});
      // A line that can neither answer nor place calls stays in the list without an icon, and
      // choosing it hides the test tab.
      if (caps.answerCall || caps.makeCall) item->setIcon(0, supportedIcon(true));
      if (caps.phone) cmb_phone->addItem(phoneEntryText(name, caps), name);
    }
  }
  // The phone panel follows whether there is a phone at all.
  const bool phones = cmb_phone->count() > 0;
  pnl_phone->setEnabled(phones);
  QPalette palette = pnl_phone->palette();
  palette.setColor(QPalette::WindowText, phones ? Qt::black : Qt::gray);
  pnl_phone->setPalette(palette);
}

// Loads the stored configuration and picks the entry point. A tested one opens at the adjust page
// with the device and test tabs hidden; otherwise the wizard starts at the choice of the line with
// only that tab shown.
void Tqa_tapiconfig::prepareForConfiguration() {
  vMTapiInfo& info = addon_.Information();
  info.Load(addon_.ApplicationName);
  if (info.tested()) {
    chosenLine_ = info.Line_Name;
    if (tapi_ != nullptr) {
      const telephony::LineCapabilities caps = tapi_->capabilities(chosenLine_);
      automatedVoice_ = caps.answerCall;
      interactiveVoice_ = caps.makeCall;
    }
    // The tab has to be shown first, since setActivePage ignores a page whose tab is hidden.
    setPageShown(pgAdjust, true);
    setActivePage(pgAdjust);
    setPageShown(pgDevice, false);
    setPageShown(pgFinish, true);
  } else {
    setPageShown(pgDevice, true);
    setActivePage(pgDevice);
    setPageShown(pgAdjust, false);
    setPageShown(pgFinish, false);
  }
  setPageShown(pgTest, false);
}

void Tqa_tapiconfig::setPageShown(int page, bool shown) { tab_pages[page]->setVisible(shown); }

// isHidden tells whether the tab itself was hidden. isVisible would be false for each tab as long
// as the dialog is not on screen, and setActivePage would then refuse every page.
bool Tqa_tapiconfig::pageShown(int page) const { return !tab_pages[page]->isHidden(); }

int Tqa_tapiconfig::activePage() const { return pc_main->currentIndex(); }

void Tqa_tapiconfig::setActivePage(int page) {
  if (page < pgDevice || page > pgFinish || !pageShown(page)) return;
  pc_main->setCurrentIndex(page);
  // The tabs act as an exclusive group. A click on the active tab has already unchecked it, and
  // this loop checks it again.
  for (int each = 0; each < 4; ++each) tab_pages[each]->setChecked(each == page);
  pageChanged(page);
}

// Also runs when the active page is chosen again, so another click on the test tab repeats the
// test.
void Tqa_tapiconfig::pageChanged(int page) {
  switch (page) {
    case pgDevice:
      // Going back to the choice of the line frees the device and hides the later steps, which
      // have to be reached anew.
      closeDevice();
      for (int later : {pgTest, pgAdjust, pgFinish}) setPageShown(later, false);
      break;
    case pgTest:
      closeDevice();
      runCompatibilityTest();
      setPageShown(pgAdjust, true);
      // The finish tab returns only after the adjust page has been opened.
      setPageShown(pgFinish, false);
      break;
    case pgAdjust:
      fillAdjustPage();
      setPageShown(pgFinish, true);
      break;
    default: break;
  }
}

void Tqa_tapiconfig::lineChosen(QTreeWidgetItem* item) {
  if (item == nullptr || tapi_ == nullptr) return;
  chosenLine_ = item->text(0);
  const telephony::LineCapabilities caps = tapi_->capabilities(chosenLine_);
  automatedVoice_ = caps.answerCall;
  interactiveVoice_ = caps.makeCall;
  // One of the two abilities is enough: a line that only places calls still gets the test tab.
  setPageShown(pgTest, automatedVoice_ || interactiveVoice_);
}

void Tqa_tapiconfig::fillAdjustPage() {
  const vMTapiInfo& info = addon_.Information();
  cb_autoAnswer->setChecked(info.RingsToAnswer > 0);
  // A stored 3 gives a checked box and "3"; a stored -1, meaning no automatic answering, gives an
  // unchecked box and an empty field.
  edt_rings->setText(info.RingsToAnswer >= 0 ? QString::number(info.RingsToAnswer) : QString());
  cb_hold->setChecked(info.UseHold);
  cb_usePhone->setChecked(info.UsePhone);
  cb_phoneButtons->setChecked(info.UsePhoneButton);
  cb_hangUpBusy->setChecked(info.HangUpWhenBusy);
  const int phone = cmb_phone->findText(info.Phone_Name);
  if (phone >= 0) {
    cmb_phone->setCurrentIndex(phone);
    // Called outright, because setCurrentIndex emits nothing when the entry is already the current
    // one.
    phoneChosen(phone);
  }
  tb_volume->setValue(info.Volume);
  tb_gain->setValue(info.Gain);
  // A line chosen in this run takes precedence over the stored one.
  edt_lineName->setText(chosenLine_.isEmpty() ? info.Line_Name : chosenLine_);
  edt_version->setText(info.Version);
}

void Tqa_tapiconfig::runCompatibilityTest() {
  lv_results->clear();
  if (tapi_ == nullptr) return;
  tapi_->close();
  const telephony::LineCapabilities caps = tapi_->capabilities(chosenLine_);
  services_.MakeCall = caps.makeCall;
  // A line that only places calls may still take them when opened as owner.
  bool answerOpened = false;
  // With answerCall false and makeCall true, a successful open here makes AnswerCall true. The
  // line stays open after the test; prepareTestLine closes it before opening it in its own mode.
  if (!caps.answerCall && caps.makeCall)
    answerOpened =
        tapi_->open(chosenLine_, telephony::MediaMode::InteractiveVoice, telephony::CallPrivilege::Owner).ok();
  services_.AnswerCall = caps.answerCall || answerOpened;
  services_.CallerID = caps.callerId;
  services_.HoldCall = caps.holdCall;
  services_.Phone = caps.phone;
  for (const CompatibilityResult& result : compatibilityResults(caps, answerOpened)) {
    auto* item = new QTreeWidgetItem(lv_results, {result.text});
    item->setIcon(0, supportedIcon(result.supported));
    // Keeps the outcome readable as a bool, since it cannot be told from the icon.
    item->setData(0, Qt::UserRole, result.supported);
  }
  // Puts the chosen line into Information(), from which fillAdjustPage reads when the next page
  // opens.
  copyControlsToConfiguration();
}

// Needs a non-null tapi_, which both callers check. A line left open is closed first so that it
// can be reopened in the right mode: as owner for automated voice if it can answer, otherwise as
// monitor for interactive voice.
telephony::OpenResult Tqa_tapiconfig::prepareTestLine(const QString& lineName) {
  if (tapi_->isOpen()) tapi_->close();
  const telephony::LineCapabilities caps = tapi_->capabilities(lineName);
  if (caps.answerCall)
    return tapi_->open(lineName, telephony::MediaMode::AutomatedVoice, telephony::CallPrivilege::Owner);
  return tapi_->open(lineName, telephony::MediaMode::InteractiveVoice, telephony::CallPrivilege::Monitor);
}

void Tqa_tapiconfig::btn_callClick() {
  if (tapi_ == nullptr) return;
  const telephony::OpenResult opened = prepareTestLine(chosenLine_);
  const std::optional<QString> number = ui::inputQuery(
      ui::translate("Telefonnummer eingeben."),
      ui::translate("Bitte gebe eine Rufnummer ein, die zum Test angewählt werden soll. Achte darauf, das Du in "
                    "Nebenstellen evtl. eine Null vorwählen musst."),
      QString());
  // Cancelling leaves the line open, so incoming calls are still reported.
  if (!number) return;
  btn_hangUp->show();
  // dial is not tried on a line that failed to open. Only the failed open has a message to add, as
  // dial returns just a bool.
  if (!opened.ok() || !tapi_->dial(number->trimmed())) {
    status(ui::translate("Fehler beim erzeugen des Rufs (MakeCallError)"));
    if (!opened.ok()) status(ui::translate("TAPI Fehler: ") + opened.message);
    ui::messageDlg(ui::translate("Der Anruf konnte nicht durchgeführt werden. Der TSP meldetet einen Fehler."),
                   ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  status(ui::translate("Rufe Nummer ") + number->trimmed());
}

// Opening the line is all that waiting takes: calls then arrive through the device's signals at
// onCallState and onIncomingCall.
void Tqa_tapiconfig::btn_waitClick() {
  if (tapi_ == nullptr) return;
  const telephony::OpenResult opened = prepareTestLine(chosenLine_);
  if (!opened.ok()) status(ui::translate("TAPI Fehler: ") + opened.message);
}

void Tqa_tapiconfig::btn_hangUpClick() {
  if (tapi_ != nullptr) tapi_->hangUp();
  btn_hangUp->hide();
}

void Tqa_tapiconfig::status(const QString& text) { memo_status->appendPlainText(text); }

void Tqa_tapiconfig::onCallState(telephony::CallState /*state*/, const QString& text) {
  status(ui::translate("Anruf-Status: ") + text);
  // Passing 2 stays below kRingQuestionFrom, so an offered call is reported without asking whether
  // to answer it.
  if (text == QLatin1String("OFFERING")) onIncomingCall(2);
  if (text == QLatin1String("CONNECTED")) status(ui::translate("Verbunden."));
  if (text.contains(QLatin1String("DISCONNECTED"))) status(ui::translate("Verbindung getrennt."));
}

// Uses tapi_ unchecked; the signals that lead here come from that device.
void Tqa_tapiconfig::onIncomingCall(int ringNumber) {
  status(ui::translate("Anruf erkannt."));
  const QString callerText = callerIdText(tapi_->callerId());
  if (!callerText.isEmpty()) status(callerText);
  if (ringNumber < kRingQuestionFrom) return;
  if (!ui::confirm(ui::translate("Möchtest Du den Anruf entgegennehmen?"))) return;
  if (tapi_->answer())
    status(ui::translate("Anruf angenommen."));
  else
    status(ui::translate("Fehler beim annehmen des Rufs. (AnswerError)"));
}

// Returns false and leaves Information() untouched when automatic answering is checked without a
// ring count. Otherwise an unchecked box stores -1 and a "3" beside a checked one stores 3.
bool Tqa_tapiconfig::copyControlsToConfiguration() {
  if (cb_autoAnswer->isChecked() && edt_rings->text().trimmed().isEmpty()) {
    ui::showMessage(ui::translate("Gebe an nach wie vielen Klingeltönen der PC automatisch abnehmen soll."));
    return false;
  }
  vMTapiInfo& info = addon_.Information();
  info.RingsToAnswer = cb_autoAnswer->isChecked() ? edt_rings->text().trimmed().toInt() : -1;
  info.UseHold = cb_hold->isChecked();
  info.UsePhone = cb_usePhone->isChecked();
  info.UsePhoneButton = cb_phoneButtons->isChecked();
  info.Phone_Name = chosenPhone_;
  info.Line_Name = chosenLine_;
  info.Volume = tb_volume->value();
  info.Gain = tb_gain->value();
  info.Version = vMTapiInfo::testedVersion();
  info.HangUpWhenBusy = cb_hangUpBusy->isChecked();
  return true;
}

void Tqa_tapiconfig::btn_finishClick() {
  if (!copyControlsToConfiguration()) return;
  try {
    saveConfiguration();
  } catch (const std::exception& error) {
    ui::messageDlg(
        ui::translate("Die Einstellungen der Telefonhardware konnten nicht gespeichert werden: ") + errorText(error),
        ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  // Set only after the save went through, and before accept(), which ends the dialog.
  saved_ = true;
  accept();
}

void Tqa_tapiconfig::btn_optionsClick() {
  Tqd_sipaccount form(loadLineSettings(), this);
  if (form.exec() != QDialog::Accepted) return;
  try {
    saveLineSettingsOf(form.settings());
  } catch (const std::exception& error) {
    ui::messageDlg(ui::translate("Die Leitungseinstellungen konnten nicht gespeichert werden: ") + errorText(error),
                   ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  // The new settings may name another line device: the wizard goes on with
  // it, and starts over at the choice of the line when the line chosen
  // before is not one of the new device's.
  closeDevice();
  // The member is cleared before the delete, so nothing that runs meanwhile finds a dangling
  // pointer.
  telephony::LineDevice* old = tapi_;
  tapi_ = nullptr;
  delete old;
  // The phone belonged to the old device and means nothing to the new one.
  phoneLine_.clear();
  chosenPhone_.clear();
  useDevice(makeDevice_(this));
  if (tapi_ == nullptr || !tapi_->lineNames().contains(chosenLine_)) {
    chosenLine_.clear();
    setPageShown(pgDevice, true);
    // This also hides the later tabs, by way of pageChanged.
    setActivePage(pgDevice);
  }
}

// Can be called at any time: a missing or already closed device is left alone.
void Tqa_tapiconfig::closeDevice() {
  phoneOpen_ = false;
  if (tapi_ != nullptr && tapi_->isOpen()) tapi_->close();
}

// accept() and reject() both pass through here, so the line is released however the dialog ends.
// The destructor covers a wizard destroyed without being closed.
void Tqa_tapiconfig::done(int result) {
  closeDevice();
  QDialog::done(result);
}

}  // namespace velmora::contacts
