#include "contacts/telephonyaddon/tapi_addon.h"

#include "contacts/telephonyaddon/caller_id_report.h"
#include "contacts/telephonyaddon/canonical_number.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"
#include "platform/telephony/dialable_number.h"
#include "platform/ui/message_service.h"

#include <stdexcept>

namespace velmora::contacts {

using telephony::CallPrivilege;
using telephony::LineOpenError;
using telephony::MediaMode;

namespace {

const QString kNoApplicationName = QStringLiteral("No Application Name ist set; Tapi Off.");

TPhoneTyp phoneTypeOf(telephony::PhoneKind kind, TPhoneTyp current) {
  // The kinds are bits; of several the last in the order handset, speaker,
  // headset is the one in use.
  const int bits = static_cast<int>(kind);
  TPhoneTyp type = current;
  if (bits & static_cast<int>(telephony::PhoneKind::Handset)) type = TPhoneTyp::pHandset;
  if (bits & static_cast<int>(telephony::PhoneKind::Speaker)) type = TPhoneTyp::pSpeaker;
  if (bits & static_cast<int>(telephony::PhoneKind::Headset)) type = TPhoneTyp::pHeadset;
  return type;
}

}  // namespace

TvelmTapiAddon::TvelmTapiAddon(QObject* parent) : QObject(parent) {
  try {
    info_.Load(ApplicationName);
  } catch (const registry::RegistryError& error) {
    // The configuration stays untested, so the line stays closed.
    statusMessages_.append(error.message());
  }
  redialTimer_.setSingleShot(true);
  connect(&redialTimer_, &QTimer::timeout, this, &TvelmTapiAddon::redialTimerElapsed);
}

TvelmTapiAddon::~TvelmTapiAddon() {
  redialTimer_.stop();
  if (control_) disconnect(control_, nullptr, this, nullptr);
  // The windows refer to the add-on: they go first.
  dialogs_.reset();
}

void TvelmTapiAddon::SetTapiPro(telephony::LineDevice* control) {
  if (control_) disconnect(control_, nullptr, this, nullptr);
  control_ = control;
  if (!control_) return;
  using telephony::LineDevice;
  connect(control_, &LineDevice::callStateChanged, this,
          [this](telephony::CallState, const QString& text) { onCallState(text); });
  connect(control_, &LineDevice::incomingCall, this, &TvelmTapiAddon::onIncomingCall);
  connect(control_, &LineDevice::callerIdReceived, this, &TvelmTapiAddon::onCallerId);
  connect(control_, &LineDevice::hookSwitch, this, &TvelmTapiAddon::onHookSwitch);
  connect(control_, &LineDevice::phoneKey, this, &TvelmTapiAddon::onPhoneKey);
  connect(control_, &LineDevice::lineFailed, this, [this](const QString& message) { statusMessages_.append(message); });
  connect(control_, &QObject::destroyed, this, [this] { control_ = nullptr; });
  try {
    if (Information().tested() && !info_.Line_Name.isEmpty()) detectHardware();
  } catch (const std::runtime_error&) {
    // No application name: the telephony stays off.
  }
}

void TvelmTapiAddon::setDialogs(std::unique_ptr<TapiDialogs> dialogs) { dialogs_ = std::move(dialogs); }

vMTapiInfo& TvelmTapiAddon::Information() {
  if (ApplicationName.isEmpty()) throw std::runtime_error(kNoApplicationName.toStdString());
  return info_;
}

// ---- the line ------------------------------------------------------------

void TvelmTapiAddon::detectHardware() {
  try {
    control_->close();
    const QString& lineName = info_.Line_Name;
    if (!control_->lineNames().contains(lineName))
      throw std::runtime_error(QStringLiteral("Die Leitung \"%1\" ist nicht vorhanden.").arg(lineName).toStdString());
    const telephony::LineCapabilities caps = control_->capabilities(lineName);
    services_.MakeCall = caps.makeCall;
    services_.AnswerCall = caps.answerCall;
    services_.CallerID = caps.callerId;
    services_.HoldCall = caps.holdCall;
    services_.Phone = caps.phone;
    if (caps.phone) {
      PhoneType = phoneTypeOf(caps.phoneKind, PhoneType);
      services_.PhoneHook = caps.phoneHook;
      services_.PhoneVolume = caps.phoneVolume;
      services_.PhoneGaint = caps.phoneGain;
      info_.Volume = caps.phoneVolume ? control_->phoneVolume() : 0;
      info_.Gain = caps.phoneGain ? control_->phoneGain() : 0;
    }
    statusMessages_.append(QStringLiteral("Hardware Erkennung abgeschlossen."));
  } catch (const std::exception& error) {
    statusMessages_.append(QStringLiteral("Hardware Erkennung meldet: ") + QString::fromStdString(error.what()));
  }
}

bool TvelmTapiAddon::LineOpen() const { return control_ && control_->isOpen(); }

QString TvelmTapiAddon::ConfiguredLineName() const { return info_.Line_Name; }

bool TvelmTapiAddon::OpenLine() {
  try {
    if (!control_ || !Information().tested()) return false;
    if (control_->isOpen()) control_->close();
    const QString lineName = info_.Line_Name;
    if (lineName.isEmpty()) return false;
    ManuellNumber.clear();
    const auto openWith = [&](MediaMode mode, CallPrivilege privilege) {
      const telephony::OpenResult result = control_->open(lineName, mode, privilege);
      if (result.ok()) {
        openMediaMode_ = mode;
        openPrivilege_ = privilege;
      }
      return result;
    };
    if (services_.AnswerCall) return openWith(MediaMode::AutomatedVoice, CallPrivilege::Owner).ok();
    const telephony::OpenResult result = openWith(MediaMode::InteractiveVoice, CallPrivilege::Owner);
    switch (result.error) {
      case LineOpenError::None: return true;
      case LineOpenError::InvalidMediaMode:
        // The line refuses to hand over its calls: watch it at least.
        return openWith(MediaMode::InteractiveVoice, CallPrivilege::Monitor).ok();
      case LineOpenError::ResourceUnavailable:
        // Another program holds the line; a second try may leave it open for
        // later, but this open has failed.
        openWith(MediaMode::InteractiveVoice, CallPrivilege::Owner);
        return false;
      default: return false;
    }
  } catch (const std::exception&) {
    return false;
  }
}

void TvelmTapiAddon::CloseLine() {
  if (control_) control_->close();
}

void TvelmTapiAddon::CloseLineAfterCall() {
  const bool wasOpen = LineOpen();
  CloseLine();
  if (wasOpen)
    QMetaObject::invokeMethod(
        this, [this] { OpenLine(); }, Qt::QueuedConnection);
}

// ---- calls -----------------------------------------------------------------

void TvelmTapiAddon::MakeCall(const QString& number) {
  if (!services_.MakeCall || !LineOpen()) return;
  lastDialled_ = number;
  control_->dial(number);
}

void TvelmTapiAddon::HangUp() {
  if (control_) control_->hangUp();
}

void TvelmTapiAddon::Redial() {
  if (!services_.MakeCall || !LineOpen()) return;
  control_->hangUp();
  control_->dial(lastDialled_);
}

bool TvelmTapiAddon::CanAnswer() const {
  if (!LineOpen()) return false;
  return services_.AnswerCall ||
         (openMediaMode_ == MediaMode::InteractiveVoice && openPrivilege_ == CallPrivilege::Owner);
}

void TvelmTapiAddon::AnswerCall() {
  if (CanAnswer()) control_->answer();
}

QString TvelmTapiAddon::countryCode() const {
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  QString country;
  if (reg.OpenKeyReadOnly(QStringLiteral("\\Control Panel\\International\\")))
    country = reg.ReadString(QStringLiteral("iCountry")).trimmed();
  return country.isEmpty() ? QStringLiteral("49") : country;
}

QString TvelmTapiAddon::CanonicalNumber(const QString& number) const {
  try {
    return canonicalNumber(number, countryCode());
  } catch (const std::exception&) {
    return {};
  }
}

QString TvelmTapiAddon::TranslateNumber(const QString& number) const {
  if (control_) return control_->translateNumber(number);
  // Without a line the number is made dialable the way every line does.
  try {
    return telephony::dialableNumber(number, countryCode());
  } catch (const registry::RegistryError&) {
    return telephony::dialableNumber(number, QStringLiteral("49"));
  }
}

void TvelmTapiAddon::SetPhoneLevels(int volume, int gain) {
  info_.Volume = volume;
  info_.Gain = gain;
  if (!control_) return;
  control_->setPhoneVolume(volume);
  control_->setPhoneGain(gain);
}

// ---- windows ---------------------------------------------------------------

bool TvelmTapiAddon::CallDlgShow() const { return dialogs_ && dialogs_->callDialogShown(); }

void TvelmTapiAddon::setCallDlgShow(bool shown) {
  if (shown) {
    ShowCallDialog();
    return;
  }
  if (!CallDlgShow()) return;
  callInfo_.UseFirstPerson = false;
  callInfo_.UseNextPerson = false;
  try {
    dialogs_->closeCallDialog();
  } catch (...) {
    // A window that fails to close is forgotten all the same.
  }
}

bool TvelmTapiAddon::ManDlgShow() const { return dialogs_ && dialogs_->manualDialDialogShown(); }

void TvelmTapiAddon::setManDlgShow(bool shown) {
  if (shown) {
    ShowManualDialDialog();
    return;
  }
  if (!ManDlgShow()) return;
  callInfo_.UseManPerson = false;
  try {
    dialogs_->closeManualDialDialog();
  } catch (...) {
  }
}

void TvelmTapiAddon::ShowCallDialog() {
  if (dialogs_ && !CallDlgShow()) dialogs_->showCallDialog(*this);
}

void TvelmTapiAddon::ShowManualDialDialog() {
  if (dialogs_ && !ManDlgShow()) dialogs_->showManualDialDialog(*this);
}

void TvelmTapiAddon::ShowBusyDialog() {
  if (!dialogs_) return;
  const BusyAnswer answer = dialogs_->showBusyDialog();
  switch (answer.kind) {
    case BusyAnswer::Schedule: SetInterval(static_cast<unsigned>(qBound(0, answer.delayMs, 900000))); break;
    case BusyAnswer::Now: Redial(); break;
    case BusyAnswer::Cancel: break;
  }
}

void TvelmTapiAddon::ShowVolumeDialog() {
  if (dialogs_) dialogs_->showVolumeDialog(*this);
}

void TvelmTapiAddon::ShowAbout() {
  if (dialogs_) dialogs_->showAbout();
}

bool TvelmTapiAddon::ShowConfigAssistant(QWidget* owner) {
  if (!dialogs_) return false;
  try {
    Information().Load(ApplicationName);
  } catch (const std::exception&) {
    return false;  // no application name, or the settings cannot be read
  }
  // The wizard tests the line with a device of its own, which needs the
  // line the add-on holds; the caller opens it again afterwards.
  CloseLine();
  const bool saved = dialogs_->showConfigAssistant(*this, owner);
  // What the line can do is found out again for the line now configured.
  if (saved && info_.tested() && !info_.Line_Name.isEmpty() && control_) detectHardware();
  return saved;
}

void TvelmTapiAddon::setMerlinMsg(const QString& message) {
  merlinMsg_ = message;
  Q_EMIT merlinMessage();
}

// ---- events of the line ----------------------------------------------------

void TvelmTapiAddon::onCallState(const QString& stateText) {
  if (stateText == QLatin1String("OFFERING")) {
    Q_EMIT callStateChange(csOffering);
    // An offered call is an incoming one from its first moment: the window
    // its caller-id opens offers "Annehmen", before the first ring.
    callInfo_.CallTyp = desk::TCallTyp::ctInCome;
    reportedCallerId_ = {};
    if (control_) reportCallerId(control_->callerId());
    if (info_.RingsToAnswer >= 0 && dialogs_) dialogs_->beep();
  }
  if (stateText == QLatin1String("CONNECTED")) {
    Q_EMIT callStateChange(csConnected);
    callInfo_.CallTyp = desk::TCallTyp::ctMakeCall;
    setManDlgShow(false);
    if (CallDlgShow())
      dialogs_->showConnectedPanel();
    else
      ShowCallDialog();
  }
  if (stateText.contains(QLatin1String("DIALING"))) Q_EMIT callStateChange(csDialling);
  // The busy dialog is modal: it is shown once the line's handler has
  // returned, so that the line goes on reading its events meanwhile.
  const auto showBusyDialogLater = [this] {
    QMetaObject::invokeMethod(this, &TvelmTapiAddon::ShowBusyDialog, Qt::QueuedConnection);
  };
  if (stateText.contains(QLatin1String("DISCONNECTED"))) {
    Q_EMIT callStateChange(csDisconnected);
    setCallDlgShow(false);
    if (stateText.contains(QLatin1String("BAD ADDRESS"))) {
      if (info_.HangUpWhenBusy && control_) control_->hangUp();
      showBusyDialogLater();
    }
  }
  if (stateText == QLatin1String("BUSY")) {
    if (info_.HangUpWhenBusy && control_) control_->hangUp();
    setManDlgShow(false);
    showBusyDialogLater();
  }
}

void TvelmTapiAddon::onIncomingCall(int ringNumber) {
  callInfo_.CallTyp = desk::TCallTyp::ctInCome;
  if (info_.RingsToAnswer > 0 && ringNumber > info_.RingsToAnswer && CanAnswer() && control_->answer())
    setMerlinMsg(QStringLiteral("Anruf automatisch angenommen."));
}

void TvelmTapiAddon::onCallerId(const telephony::CallerId& callerId) { reportCallerId(callerId); }

void TvelmTapiAddon::reportCallerId(const telephony::CallerId& callerId) {
  // The offered call's caller-id is fetched when the call comes in, and the
  // line may report the same again: each caller-id is reported once.
  if (callerId != reportedCallerId_) {
    reportedCallerId_ = callerId;
    if (const std::optional<CallerIdReport> report = callerIdReport(callerId))
      Q_EMIT this->callerId(report->text, report->kind);
  }
  ShowCallDialog();
}

void TvelmTapiAddon::onHookSwitch(bool offHook) {
  if (offHook) return;
  setCallDlgShow(false);
  // Putting the phone down also ends typing a number on it.
  setManDlgShow(false);
  ManuellNumber.clear();
  setMerlinMsg(QStringLiteral("Telefonhörer aufgelegt."));
}

void TvelmTapiAddon::onPhoneKey(int mode, int button) {
  if (CallDlgShow() || !services_.PhoneButtons || !LineOpen() || (mode & telephony::PhoneKeyModeKeypad) == 0) return;
  if (button >= 0 && button < 10) ManuellNumber.append(QChar(u'0' + button));
  if (ManuellNumber.isEmpty()) return;
  ShowManualDialDialog();
  // Every digit is reported, so that the caller lookup follows the number
  // while it is typed and the last report holds all of it.
  callInfo_.UseManPerson = true;
  callInfo_.ManPerson.setNumber(ManuellNumber);
  Q_EMIT this->callerId(ManuellNumber, ciTyped);
}

// ---- redial ----------------------------------------------------------------

void TvelmTapiAddon::SetInterval(unsigned milliseconds) {
  interval_ = milliseconds;
  if (milliseconds == 0) return;
  callInfo_.CallTyp = desk::TCallTyp::ctAutoDial;
  Q_EMIT callStateChange(csRedialScheduled);
  redialTimer_.stop();
  redialTimer_.setInterval(static_cast<int>(milliseconds));
  redialTimer_.start();
  Q_EMIT callStateChange(csRedialScheduled);
}

void TvelmTapiAddon::redialTimerElapsed() {
  Q_EMIT callStateChange(csCallEnded);
  try {
    if (services_.MakeCall && LineOpen() &&
        ui::confirm(QStringLiteral("Möchtest Du %1 jetzt anrufen?").arg(callInfo_.DisplayName))) {
      Redial();
      setMerlinMsg(QStringLiteral("Wiederwahl wird jetzt durchgeführt."));
    }
  } catch (...) {
    // A failed question or redial leaves the call as it is.
  }
  stopRedialTimer();
}

void TvelmTapiAddon::stopRedialTimer() {
  redialTimer_.stop();
  callInfo_.CallTyp = desk::TCallTyp::ctMakeCall;
  interval_ = 0;
}

void TvelmTapiAddon::CancelRedial() {
  stopRedialTimer();
  Q_EMIT callStateChange(csCallEnded);
  CloseLineAfterCall();
  setCallDlgShow(false);
}

void TvelmTapiAddon::RedialNow() {
  stopRedialTimer();
  Redial();
  setCallDlgShow(false);
}

}  // namespace velmora::contacts
