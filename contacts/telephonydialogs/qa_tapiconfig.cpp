#include "contacts/telephonydialogs/qa_tapiconfig.h"

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/line_texts.h"
#include "contacts/telephonydialogs/qd_about.h"
#include "contacts/telephonydialogs/qd_sipaccount.h"
#include "contacts/telephonydialogs/telephony_pictures.h"
#include "platform/registry/registry_error.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora::contacts {

namespace {

constexpr int kLevelStart = 25000;
constexpr int kRingQuestionFrom = 3;  // rings 1 and 2 only report the call
constexpr int kKeyStar = 10;
constexpr int kKeyHash = 11;

QString errorText(const std::exception& error) {
  if (const auto* registryError = dynamic_cast<const registry::RegistryError*>(&error)) return registryError->message();
  return QString::fromUtf8(error.what());
}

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

QSlider* levelBar(QWidget* parent, const char* name) {
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setObjectName(QLatin1String(name));
  bar->setRange(0, telephony::PhoneLevelMax);
  bar->setPageStep(telephony::PhoneLevelMax / 10);
  bar->setValue(kLevelStart);
  return bar;
}

}  // namespace

Tqa_tapiconfig::LineDeviceFactory Tqa_tapiconfig::storedLineDevice() {
  return [](QObject* parent) { return createLineDevice(loadLineSettings(), parent); };
}

Tqa_tapiconfig::Tqa_tapiconfig(TvelmTapiAddon& addon, QWidget* parent, LineDeviceFactory makeDevice)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      addon_(addon),
      makeDevice_(std::move(makeDevice)) {
  setObjectName(QStringLiteral("qa_tapiconfig"));
  setWindowTitle(ui::translate("Telefonhardware einrichten und anpassen"));
  saveConfiguration = [this] { addon_.Information().Save(addon_.ApplicationName); };
  saveLineSettingsOf = [](const LineSettings& settings) { saveLineSettings(settings); };

  auto* layout = new QHBoxLayout(this);
  auto* tabs = new QVBoxLayout;
  const char* captions[] = {"1.Schritt: Gerät wählen.", "2.Schritt: Kompatibilität testen", "3.Schritt: Anpassen",
                            "4. Fertig"};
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
  pc_main->addWidget(buildDevicePage());
  pc_main->addWidget(buildTestPage());
  pc_main->addWidget(buildAdjustPage());
  pc_main->addWidget(buildFinishPage());
  layout->addWidget(pc_main, 1);
  tab_pages[pgDevice]->setChecked(true);

  useDevice(makeDevice_(this));
}

Tqa_tapiconfig::~Tqa_tapiconfig() { closeDevice(); }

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
  lv_lines->setRootIsDecorated(false);
  lv_lines->setHeaderLabels({ui::translate("Geräte-Namen"), ui::translate("Art")});
  layout->addWidget(lv_lines, 1);
  layout->addWidget(closeButton(page), 0, Qt::AlignRight);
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
  btn_hangUp->hide();
  buttons->addWidget(btn_call);
  buttons->addWidget(btn_wait);
  buttons->addWidget(btn_hangUp);
  buttons->addStretch();
  layout->addLayout(buttons);
  memo_status = new QPlainTextEdit(page);
  memo_status->setObjectName(QStringLiteral("memo_status"));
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
  edt_rings = new QLineEdit(QStringLiteral("2"), page);
  edt_rings->setObjectName(QStringLiteral("edt_rings"));
  edt_rings->setValidator(new QIntValidator(0, 99, edt_rings));
  edt_rings->setMaximumWidth(40);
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
  for (QCheckBox* shown : {cb_hook, cb_volume, cb_gain}) shown->setFocusPolicy(Qt::NoFocus);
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
  phone->addWidget(memo_phoneTest, 6, 0, 1, 2);
  phone->addWidget(new QLabel(ui::translate("Lautstärke"), pnl_phone), 7, 0);
  phone->addWidget(tb_volume, 7, 1);
  phone->addWidget(new QLabel(ui::translate("Ton"), pnl_phone), 8, 0);
  phone->addWidget(tb_gain, 8, 1);
  layout->addWidget(pnl_phone, 1);
  layout->addWidget(closeButton(page), 0, Qt::AlignRight);

  connect(cb_autoAnswer, &QCheckBox::toggled, this, [this](bool on) {
    edt_rings->setEnabled(on);
    if (on) edt_rings->setText(QStringLiteral("2"));
  });
  connect(btn_options, &QPushButton::clicked, this, &Tqa_tapiconfig::btn_optionsClick);
  connect(btn_newDevice, &QPushButton::clicked, this, [this] {
    setPageShown(pgDevice, true);
    setActivePage(pgDevice);
  });
  connect(cmb_phone, &QComboBox::activated, this, &Tqa_tapiconfig::phoneChosen);
  connect(cb_phoneTests, &QCheckBox::toggled, this, &Tqa_tapiconfig::phoneTestsToggled);
  connect(tb_volume, &QSlider::valueChanged, this, [this](int level) {
    if (phoneOpen_ && tapi_ != nullptr) tapi_->setPhoneVolume(level);
  });
  connect(tb_gain, &QSlider::valueChanged, this, [this](int level) {
    if (phoneOpen_ && tapi_ != nullptr) tapi_->setPhoneGain(level);
  });
  return page;
}

QWidget* Tqa_tapiconfig::buildFinishPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  btn_finish = pushButton(page, "btn_finish", "Fertig");
  btn_finish->setDefault(true);
  btn_info = pushButton(page, "btn_info", "Info...");
  btn_servicePacket = pushButton(page, "btn_servicePacket", "Service Packet erstellen...");
  btn_servicePacket->hide();
  layout->addWidget(btn_finish);
  layout->addWidget(btn_info);
  layout->addWidget(btn_servicePacket);
  layout->addStretch();
  layout->addWidget(closeButton(page), 0, Qt::AlignRight);
  connect(btn_finish, &QPushButton::clicked, this, &Tqa_tapiconfig::btn_finishClick);
  connect(btn_info, &QPushButton::clicked, this, [this] { Tqd_about(this).exec(); });
  // Asks for the file; the configuration has nothing to export into it.
  connect(btn_servicePacket, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, ui::translate("Service Packet erstellen..."), QString(),
                                                      ui::translate("Registrierungs-Datei (*.reg);;Alle Dateien (*)"));
    if (!file.isEmpty()) addon_.Information().ExportServicePackage();
  });
  return page;
}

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
      if (!lineNegotiated(caps)) continue;
      auto* item = new QTreeWidgetItem(lv_lines, {name, lineKindText(caps)});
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

bool Tqa_tapiconfig::pageShown(int page) const { return !tab_pages[page]->isHidden(); }

int Tqa_tapiconfig::activePage() const { return pc_main->currentIndex(); }

void Tqa_tapiconfig::setActivePage(int page) {
  if (page < pgDevice || page > pgFinish || !pageShown(page)) return;
  pc_main->setCurrentIndex(page);
  for (int each = 0; each < 4; ++each) tab_pages[each]->setChecked(each == page);
  pageChanged(page);
}

void Tqa_tapiconfig::pageChanged(int page) {
  switch (page) {
    case pgDevice:
      closeDevice();
      for (int later : {pgTest, pgAdjust, pgFinish}) setPageShown(later, false);
      break;
    case pgTest:
      closeDevice();
      runCompatibilityTest();
      setPageShown(pgAdjust, true);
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
  setPageShown(pgTest, automatedVoice_ || interactiveVoice_);
}

void Tqa_tapiconfig::fillAdjustPage() {
  const vMTapiInfo& info = addon_.Information();
  cb_autoAnswer->setChecked(info.RingsToAnswer > 0);
  edt_rings->setText(info.RingsToAnswer >= 0 ? QString::number(info.RingsToAnswer) : QString());
  cb_hold->setChecked(info.UseHold);
  cb_usePhone->setChecked(info.UsePhone);
  cb_phoneButtons->setChecked(info.UsePhoneButton);
  cb_hangUpBusy->setChecked(info.HangUpWhenBusy);
  const int phone = cmb_phone->findText(info.Phone_Name);
  if (phone >= 0) {
    cmb_phone->setCurrentIndex(phone);
    phoneChosen(phone);
  }
  tb_volume->setValue(info.Volume);
  tb_gain->setValue(info.Gain);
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
    item->setData(0, Qt::UserRole, result.supported);
  }
  copyControlsToConfiguration();
}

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
  if (!number) return;
  btn_hangUp->show();
  if (!opened.ok() || !tapi_->dial(number->trimmed())) {
    status(ui::translate("Fehler beim erzeugen des Rufs (MakeCallError)"));
    if (!opened.ok()) status(ui::translate("TAPI Fehler: ") + opened.message);
    ui::messageDlg(ui::translate("Der Anruf konnte nicht durchgeführt werden. Der TSP meldetet einen Fehler."),
                   ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  status(ui::translate("Rufe Nummer ") + number->trimmed());
}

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
  if (text == QLatin1String("OFFERING")) onIncomingCall(2);
  if (text == QLatin1String("CONNECTED")) status(ui::translate("Verbunden."));
  if (text.contains(QLatin1String("DISCONNECTED"))) status(ui::translate("Verbindung getrennt."));
}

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

void Tqa_tapiconfig::phoneChosen(int index) {
  if (index < 0 || tapi_ == nullptr) return;
  chosenPhone_ = cmb_phone->itemText(index);
  phoneLine_ = cmb_phone->itemData(index).toString();
  phoneOpen_ = false;
  cb_phoneTests->setChecked(false);
  const telephony::LineCapabilities caps = tapi_->capabilities(phoneLine_);
  phoneKind_ = phoneKindIndex(caps.phoneKind);
  cb_hook->setChecked(caps.phoneHook);
  cb_volume->setChecked(caps.phoneVolume);
  cb_gain->setChecked(caps.phoneGain);
  phoneVolume_ = caps.phoneVolume ? tapi_->phoneVolume() : 0;
  phoneGain_ = caps.phoneGain ? tapi_->phoneGain() : 0;
  lbl_phoneState->setText(phoneStateText(caps));
  services_.PhoneVolume = cb_volume->isChecked();
  services_.PhoneGaint = cb_gain->isChecked();
  services_.PhoneButtons = cb_phoneButtons->isChecked();
  services_.PhoneHook = cb_hook->isChecked();
}

void Tqa_tapiconfig::phoneTestsToggled(bool on) {
  phoneOpen_ = false;
  if (!on || tapi_ == nullptr || phoneLine_.isEmpty()) return;
  // The phone belongs to its line: the line is opened for the tests.
  if (!tapi_->isOpen() || tapi_->openLineName() != phoneLine_) {
    if (!prepareTestLine(phoneLine_).ok()) {
      ui::messageDlg(ui::translate(" Beim aktivieren des Phone Devices meldete der TSP ein Fehler."),
                     ui::MessageKind::Error, ui::Button::Ok);
      cb_phoneTests->setChecked(false);
      return;
    }
  }
  phoneVolume_ = tapi_->phoneVolume();
  phoneGain_ = tapi_->phoneGain();
  tb_volume->setValue(phoneVolume_);
  tb_gain->setValue(phoneGain_);
  phoneOpen_ = true;
}

void Tqa_tapiconfig::onHook(bool offHook) {
  if (!phoneOpen_ || !cb_hook->isChecked()) return;
  memo_phoneTest->appendPlainText(offHook ? ui::translate("Telefonhörer abgenommen.")
                                          : ui::translate("Telefonhörer ist aufgelegt."));
}

void Tqa_tapiconfig::onKey(int /*mode*/, int button) {
  if (!phoneOpen_) return;
  if (button == kKeyHash)
    memo_phoneTest->appendPlainText(ui::translate("Knopf [#] gedrückt."));
  else if (button == kKeyStar)
    memo_phoneTest->appendPlainText(ui::translate("Knopf [*] gedrückt."));
  else
    memo_phoneTest->appendPlainText(ui::translate("Knopf %1 gedrückt.").arg(button));
}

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
  // The new settings may name another line device: the wizard starts over
  // with it.
  closeDevice();
  telephony::LineDevice* old = tapi_;
  tapi_ = nullptr;
  delete old;
  phoneLine_.clear();
  chosenPhone_.clear();
  useDevice(makeDevice_(this));
}

void Tqa_tapiconfig::closeDevice() {
  phoneOpen_ = false;
  if (tapi_ != nullptr && tapi_->isOpen()) tapi_->close();
}

void Tqa_tapiconfig::done(int result) {
  closeDevice();
  QDialog::done(result);
}

}  // namespace velmora::contacts
