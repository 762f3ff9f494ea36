#include "desk/mainwindow/telephony_events.h"

#include "core/agent/merlin.h"
#include "core/options/velm_options.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/telephony/tapi_services.h"
#include "desk/telephony/telephony_addon.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace velmora::desk {

namespace {

QString text(const char* caption) { return ui::translate(caption); }

// Fills the "%s" of a message in order.
QString filled(QString message, const QStringList& values) {
  for (const QString& value : values) {
    const qsizetype at = message.indexOf(QStringLiteral("%s"));
    if (at < 0) break;
    message.replace(at, 2, value);
  }
  return message;
}

void sayCallEnded() {
  core::Merlin_Do(QStringLiteral("Confused"));
  core::Merlin_Speak(text("Das Gespräch wurde beendet."));
}

}  // namespace

TelephonyEvents::TelephonyEvents(Tfrm_kdr1& window) : QObject(&window), window_(window) {
  setObjectName(QStringLiteral("TelephonyEvents"));
  cti_call = addPicture("cti_call", QStringLiteral("☎→"), QString());
  cti_connected = addPicture("cti_connected", QStringLiteral("☎"), text("Aktives Gepräch. Doppelklick beendet es."));
  cti_income = addPicture("cti_income", QStringLiteral("☎←"), QString());
  cti_busy = addPicture("cti_busy", QStringLiteral("☎↻"), QString());
  cti_tapierror = addPicture("cti_tapierror", QStringLiteral("☎✕"),
                             text("Die Telefonhardware ist nicht online. Die CTI-Funktionen wurden deaktiviert."));
  const struct {
    const char* name;
    void (TelephonyEvents::*slot)();
  } commands[] = {{"Festnetzanrufen1", &TelephonyEvents::Festnetzanrufen1Click},
                  {"Handyanrufen1", &TelephonyEvents::Handyanrufen1Click},
                  {"Weitere1", &TelephonyEvents::Weitere1Click}};
  for (const auto& command : commands) {
    QAction* entry = window_.action(QLatin1String(command.name));
    if (entry == nullptr) continue;
    entry->setEnabled(false);
    connect(entry, &QAction::triggered, this, command.slot);
  }
}

QLabel* TelephonyEvents::addPicture(const char* name, const QString& symbol, const QString& hint) {
  auto* picture = new QLabel(symbol, window_.ToolBar1);
  picture->setObjectName(QLatin1String(name));
  picture->setToolTip(hint);
  picture->setMinimumSize(32, 40);
  picture->setAlignment(Qt::AlignCenter);
  picture->hide();
  picture->installEventFilter(this);
  // Before the closing stretch of the bar.
  if (auto* row = qobject_cast<QBoxLayout*>(window_.ToolBar1->layout()))
    row->insertWidget(std::max(row->count() - 1, 0), picture);
  return picture;
}

bool TelephonyEvents::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == cti_connected) cti_connectedDblClick();
    if (watched == cti_call) cti_callDblClick();
    if (watched == cti_busy) cti_busyDblClick();
  } else if (event->type() == QEvent::MouseButtonRelease && watched == cti_tapierror) {
    cti_tapierrorClick();
  }
  return QObject::eventFilter(watched, event);
}

void TelephonyEvents::updateCommands(bool browseWithAddress) {
  const bool service = ActiveTapiServices() != nullptr;
  const bool cardCalls = browseWithAddress && service && static_cast<bool>(dialCardField);
  auto hasNumber = [this](const char* field) { return !cardCanDial || cardCanDial(QLatin1String(field)); };
  window_.enableComponent(QStringLiteral("Festnetzanrufen1"), cardCalls && hasNumber("TELEFON"));
  window_.enableComponent(QStringLiteral("Handyanrufen1"), cardCalls && hasNumber("HANDY"));
  window_.enableComponent(QStringLiteral("Weitere1"), service && telephonyAddon() != nullptr);
}

// ---- call states and pictures -------------------------------------------------

void TelephonyEvents::velmTapiAddon1CallStateChange(int state) {
  for (QLabel* picture : {cti_call, cti_connected, cti_income, cti_busy}) picture->hide();
  switch (state) {
    case 0: cti_call->show(); break;
    case 1: cti_connected->show(); break;
    case 3: cti_income->show(); break;
    case 4: cti_busy->show(); break;
    default: break;
  }
}

void TelephonyEvents::cti_connectedDblClick() {
  TelephonyAddon* addon = telephonyAddon();
  if (addon == nullptr) return;
  if (ui::messageDlg(text("Möchten Sie das Gespräch wirklich auflegen?"), ui::MessageKind::Confirmation,
                     ui::Button::Yes | ui::Button::No) != ui::mrYes)
    return;
  addon->HangUp();
  sayCallEnded();
}

void TelephonyEvents::cti_callDblClick() {
  TelephonyAddon* addon = telephonyAddon();
  if (addon == nullptr) return;
  addon->HangUp();
  sayCallEnded();
}

void TelephonyEvents::cti_busyDblClick() {
  TelephonyAddon* addon = telephonyAddon();
  if (addon == nullptr) return;
  if (TTapiServices* tapi = GetTapiServices()) tapi->PrepareCallForAddress(addon->CallInfo().CallAdressId);
  addon->ShowCallDialog();
}

void TelephonyEvents::cti_tapierrorClick() {
  core::Merlin_Alternate(
      {QStringLiteral("Sad")},
      text("Die konfigurierte Telefonhardware konnte nicht angesprochen werden. Prüfe Se die Einstellungen."));
}

void TelephonyEvents::velmTapiAddon1MerlinMessage() {
  TelephonyAddon* addon = telephonyAddon();
  if (addon == nullptr) return;
  core::Merlin_DoRandom_AndSay({QStringLiteral("Blink"), QStringLiteral("Explain"), QStringLiteral("Show")},
                               addon->MerlinMsg());
}

// ---- caller identification ------------------------------------------------------

void TelephonyEvents::velmTapiAddon1CallerId(const QString& CallerId, int kind) {
  TelephonyAddon* addon = telephonyAddon();
  if (addon == nullptr) return;
  TvelmoraCallInfo& call = addon->CallInfo();
  if (TTapiServices* tapi = GetTapiServices()) {
    tapi->DurchlaufZ = 0;
    tapi->LastRecCount = 0;
  }
  call.CallerId = CallerId;
  switch (kind) {
    case 0: call.Status = text("Rufnummer nicht erkannt."); break;
    case 1:
    case 4: identifyCaller(call, CallerId); break;
    case 3:
      call.UsePersons = false;
      call.UseNextPerson = false;
      call.UseFirstPerson = false;
      call.Status = text("Der Anrufer unterdrückt seine Rufnummer.");
      break;
    default: break;
  }
}

void TelephonyEvents::identifyCaller(TvelmoraCallInfo& call, const QString& callerId) {
  const core::TvelmOptions& options = window_.session().options();
  TTapiServices* tapi = GetTapiServices();
  const TPersonsResult* found = tapi != nullptr ? tapi->OutPutPersons() : nullptr;
  if (found != nullptr) {
    tapi->UseOutPut = true;
    tapi->ClearOutput = true;
    tapi->FindCaller(callerId, options.CTIc21param1, 1);
    if (options.CTIc21param2) {
      // The second search adds to the first one's candidates.
      tapi->ClearOutput = false;
      tapi->FindCaller(callerId, options.CTIc21param1, 0);
    }
  }
  if (found == nullptr || found->isEmpty()) {
    call.UsePersons = false;
    call.UseNextPerson = false;
    call.UseFirstPerson = false;
    call.Status = filled(text("Unbeaknnter Anrufer mit der Rufnummer %s"), {callerId});
    return;
  }
  call.Persons = *found;
  call.UsePersons = found->size() > 1;
  const TCollectionPerson& first = found->first();
  tapi->FillCallPersons(first.ObjLinkZ, first.Link1Id, first.Link2Id);
  call.Status = filled(text("Erkannte Rufnummer %s, %s Treffer"),
                       {callerId, QString::number(tapi->TrefferW()) + QStringLiteral(" %")});
}

void TelephonyEvents::velmTapiAddon1NeedNewPersonInfo(int Link1, int Link2, int ObjLinkZ) {
  if (TTapiServices* tapi = GetTapiServices()) tapi->FillCallPersons(ObjLinkZ, Link1, Link2);
}

// ---- requests of the call window -------------------------------------------------

bool TelephonyEvents::free() { return window_.CancelInput(true); }

bool TelephonyEvents::atTheCaller(const TvelmoraCallInfo& call) {
  if (!free()) return false;
  TTapiServices* tapi = GetTapiServices();
  return tapi != nullptr && tapi->LocateCaller(2, call.FirstPerson.AdrID, -1);
}

// A command of the window as its menu entry runs it; a disabled entry
// (rights, a part not in the program) does nothing.
void TelephonyEvents::runCommand(const char* name) {
  if (QAction* entry = window_.action(QLatin1String(name))) entry->trigger();
}

void TelephonyEvents::velmTapiAddon1ProcessRequest(int ProcessId) {
  TelephonyAddon* addon = telephonyAddon();
  if (addon == nullptr) return;
  const TvelmoraCallInfo& call = addon->CallInfo();
  switch (ProcessId) {
    case 0:
      if (!free()) return;
      window_.NeuerKunde1Click();
      if (window_.cardMode() == Tfrm_kdr1::kNew && !call.CallerId.isEmpty() && setNewAddressPhone)
        setNewAddressPhone(call.CallerId);
      return;
    case 1:
      if (atTheCaller(call)) runCommand("NeuerKontakt1");
      return;
    case 2:
      if (atTheCaller(call)) runCommand("Neu1");
      return;
    case 3:
      if (atTheCaller(call)) window_.btn_infoClick();
      return;
    case 4:
      if (atTheCaller(call)) runCommand("Angebotebearbeiten1");
      return;
    case 5:
      if (atTheCaller(call)) runCommand("NeueReklamation1");
      return;
    case 6:
      if (atTheCaller(call)) runCommand("ListederBankverbindungen1");
      return;
    case 7:
      if (free()) runCommand("SuchenalteVersion1");
      return;
    case 8:
      if (free())
        if (TTapiServices* tapi = GetTapiServices()) tapi->LocateCaller(2, call.FirstPerson.AdrID, -1);
      return;
    case 9:
      if (atTheCaller(call) && editContactPerson) editContactPerson(call.NextPerson.AdrID);
      return;
    default: return;
  }
}

// ---- the caller-identification test and the call commands ------------------------

void TelephonyEvents::Weitere1Click() {
  TelephonyAddon* addon = telephonyAddon();
  TTapiServices* tapi = ActiveTapiServices();
  if (addon == nullptr || tapi == nullptr) return;
  tapi->Stop();
  tapi->Start();
  tapi->UseOutPut = true;
  tapi->ClearOutput = true;
  const QString number = ui::inputBox(QStringLiteral("nummer"), QString(), QString());
  tapi->FindCaller(number, window_.session().options().CTIc21param1, 1);
  TvelmoraCallInfo& call = addon->CallInfo();
  call.Persons = *tapi->OutPutPersons();
  call.UsePersons = true;
  call.CallTyp = TCallTyp::ctInCome;
  addon->SimulateCallState(QStringLiteral("CONNECTED"));
}

void TelephonyEvents::Festnetzanrufen1Click() {
  if (dialCardField) dialCardField(QStringLiteral("TELEFON"));
}

void TelephonyEvents::Handyanrufen1Click() {
  if (dialCardField) dialCardField(QStringLiteral("HANDY"));
}

}  // namespace velmora::desk
