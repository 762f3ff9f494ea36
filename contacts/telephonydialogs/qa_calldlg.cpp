#include "contacts/telephonydialogs/qa_calldlg.h"

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/corner_placement.h"
#include "contacts/telephonydialogs/person_list_view.h"
#include "contacts/telephonydialogs/telephony_pictures.h"
#include "platform/ui/translate.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora::contacts {

namespace {

constexpr int kHeaderHeight = 48;
constexpr double kShrunkOpacity = 100.0 / 255.0;
constexpr int kMinuteMs = 60000;

// The result codes the main window acts on (OnProcessRequest).
enum ResultCode : int {
  rcNewAddress = 0,
  rcContact = 1,
  rcAppointment = 2,
  rcAddressInfo = 3,
  rcOrder = 4,
  rcComplaint = 5,
  rcBankCard = 6,
  rcSearch = 7,
  rcShowInDesktop = 8,
  rcShowContactPerson = 9,
};

QLineEdit* readOnlyField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setReadOnly(true);
  return field;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
  auto* created = new QPushButton(ui::translate(text), parent);
  created->setObjectName(QLatin1String(name));
  return created;
}

}  // namespace

Tqa_calldlg::Tqa_calldlg(TvelmTapiAddon& addon, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      addon_(addon) {
  setObjectName(QStringLiteral("qa_calldlg"));
  setWindowTitle(ui::translate("Aktives Telefonat"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  img_header = new QLabel(this);
  img_header->setObjectName(QStringLiteral("img_header"));
  img_header->setPixmap(callHeaderPicture(kWidth, kHeaderHeight, windowTitle()));
  img_header->setFixedHeight(kHeaderHeight);
  img_header->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  img_header->setMouseTracking(true);
  img_header->installEventFilter(this);
  layout->addWidget(img_header);

  pnl_body = new QWidget(this);
  pnl_body->setObjectName(QStringLiteral("pnl_body"));
  auto* body = new QVBoxLayout(pnl_body);
  body->setContentsMargins(6, 4, 6, 6);
  buildActionPanels(pnl_body);
  buildPartyPanels(pnl_body);
  layout->addWidget(pnl_body, 1);
  buildMenu();
  applySize();

  connect(&addon_, &TvelmTapiAddon::callInfoChange, this, [this] { RefreshCallInfo(); });
  RefreshCallInfo();
}

void Tqa_calldlg::buildActionPanels(QWidget* parent) {
  auto* body = static_cast<QVBoxLayout*>(parent->layout());
  pnl_call = new QWidget(parent);
  pnl_call->setObjectName(QStringLiteral("pnl_call"));
  auto* call = new QHBoxLayout(pnl_call);
  call->setContentsMargins(0, 0, 0, 0);
  btn_hangUp = button(pnl_call, "btn_hangUp", "Auflegen");
  btn_hold = button(pnl_call, "btn_hold", "Gespräch parken");
  btn_more = button(pnl_call, "btn_more", "Weiter..");
  btn_desktop = button(pnl_call, "btn_desktop", "Im Desktop zeigen");
  for (QPushButton* each : {btn_hangUp, btn_hold, btn_more, btn_desktop}) call->addWidget(each);
  body->addWidget(pnl_call);

  pnl_incoming = new QWidget(parent);
  pnl_incoming->setObjectName(QStringLiteral("pnl_incoming"));
  auto* incoming = new QHBoxLayout(pnl_incoming);
  incoming->setContentsMargins(0, 0, 0, 0);
  btn_reject = button(pnl_incoming, "btn_reject", "Ablehnen");
  btn_answer = button(pnl_incoming, "btn_answer", "Annehmen");
  lbl_pickUp =
      new QLabel(ui::translate("Bitte nehme Deinen Telefonhörer ab, um das Gespräch entgegen zunehmen."), pnl_incoming);
  lbl_pickUp->setObjectName(QStringLiteral("lbl_pickUp"));
  lbl_pickUp->setWordWrap(true);
  incoming->addWidget(btn_reject);
  incoming->addWidget(btn_answer);
  incoming->addWidget(lbl_pickUp, 1);
  pnl_incoming->hide();
  body->addWidget(pnl_incoming);

  pnl_redial = new QWidget(parent);
  pnl_redial->setObjectName(QStringLiteral("pnl_redial"));
  auto* redial = new QHBoxLayout(pnl_redial);
  redial->setContentsMargins(0, 0, 0, 0);
  lbl_redial = new QLabel(ui::translate("Autom. Wiederwahl auf aktiviert."), pnl_redial);
  lbl_redial->setObjectName(QStringLiteral("lbl_redial"));
  btn_redialCancel = button(pnl_redial, "btn_redialCancel", "Abbrechen");
  btn_redialNow = button(pnl_redial, "btn_redialNow", "Neuer Versuch");
  btn_redialLater = button(pnl_redial, "btn_redialLater", "Weiter");
  redial->addWidget(lbl_redial, 1);
  for (QPushButton* each : {btn_redialCancel, btn_redialNow, btn_redialLater}) redial->addWidget(each);
  pnl_redial->hide();
  body->addWidget(pnl_redial);

  connect(btn_hangUp, &QPushButton::clicked, this, &Tqa_calldlg::btn_hangUpClick);
  connect(btn_hold, &QPushButton::clicked, this, &Tqa_calldlg::btn_holdClick);
  connect(btn_desktop, &QPushButton::clicked, this, [this] { sendResultCode(rcShowInDesktop); });
  connect(btn_reject, &QPushButton::clicked, this, &Tqa_calldlg::btn_rejectClick);
  connect(btn_answer, &QPushButton::clicked, this, &Tqa_calldlg::btn_answerClick);
  connect(btn_redialCancel, &QPushButton::clicked, this, &Tqa_calldlg::cancelRedialClick);
  connect(btn_redialNow, &QPushButton::clicked, this, &Tqa_calldlg::btn_redialNowClick);
  connect(btn_redialLater, &QPushButton::clicked, this, &Tqa_calldlg::btn_redialLaterClick);
}

void Tqa_calldlg::buildPartyPanels(QWidget* parent) {
  auto* body = static_cast<QVBoxLayout*>(parent->layout());
  auto* columns = new QHBoxLayout;
  body->addLayout(columns, 1);

  pnl_persons = new QWidget(parent);
  pnl_persons->setObjectName(QStringLiteral("pnl_persons"));
  pnl_persons->setFixedWidth(150);
  auto* persons = new QVBoxLayout(pnl_persons);
  persons->setContentsMargins(0, 0, 0, 0);
  persons->addWidget(new QLabel(ui::translate("Mögliche Anrufer:"), pnl_persons));
  lv_persons = new QTreeWidget(pnl_persons);
  lv_persons->setObjectName(QStringLiteral("lv_persons"));
  lv_persons->setHeaderHidden(true);
  lv_persons->setRootIsDecorated(false);
  persons->addWidget(lv_persons);
  columns->addWidget(pnl_persons);
  connect(lv_persons, &QTreeWidget::itemClicked, this, &Tqa_calldlg::candidateChosen);

  auto* right = new QVBoxLayout;
  columns->addLayout(right, 1);
  grp_party = new QGroupBox(ui::translate("Anrufer / Gesprächsteilnehmer:"), parent);
  grp_party->setObjectName(QStringLiteral("grp_party"));
  auto* party = new QHBoxLayout(grp_party);
  img_party = new QLabel(grp_party);
  img_party->setObjectName(QStringLiteral("img_party"));
  img_party->setAlignment(Qt::AlignTop);
  party->addWidget(img_party);
  auto* partyFields = new QFormLayout;
  lbl_firma = new QLabel(ui::translate("Anrufer"), grp_party);
  lbl_firma->setObjectName(QStringLiteral("lbl_firma"));
  edt_firma = readOnlyField(grp_party, "edt_firma");
  edt_place = readOnlyField(grp_party, "edt_place");
  edt_number = readOnlyField(grp_party, "edt_number");
  edt_status = readOnlyField(grp_party, "edt_status");
  btn_party = button(grp_party, "btn_party", "...");
  btn_party->setFixedWidth(28);
  auto* firmaRow = new QHBoxLayout;
  firmaRow->addWidget(edt_firma, 1);
  firmaRow->addWidget(btn_party);
  partyFields->addRow(lbl_firma, firmaRow);
  partyFields->addRow(ui::translate("Standardort"), edt_place);
  partyFields->addRow(ui::translate("Telefonnummer"), edt_number);
  partyFields->addRow(ui::translate("Anrufstatus"), edt_status);
  party->addLayout(partyFields, 1);
  right->addWidget(grp_party);
  connect(btn_party, &QPushButton::clicked, this, [this] { sendResultCode(rcShowInDesktop); });

  pnl_contact = new QGroupBox(ui::translate("Ansprechpartner"), parent);
  pnl_contact->setObjectName(QStringLiteral("pnl_contact"));
  auto* contact = new QHBoxLayout(pnl_contact);
  img_contact = new QLabel(pnl_contact);
  img_contact->setObjectName(QStringLiteral("img_contact"));
  img_contact->setAlignment(Qt::AlignTop);
  contact->addWidget(img_contact);
  auto* contactFields = new QFormLayout;
  edt_contactName = readOnlyField(pnl_contact, "edt_contactName");
  edt_position = readOnlyField(pnl_contact, "edt_position");
  edt_represent = readOnlyField(pnl_contact, "edt_represent");
  edt_note = readOnlyField(pnl_contact, "edt_note");
  btn_contact = button(pnl_contact, "btn_contact", "...");
  btn_contact->setFixedWidth(28);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(edt_contactName, 1);
  nameRow->addWidget(btn_contact);
  contactFields->addRow(ui::translate("Vor- und Nachname"), nameRow);
  contactFields->addRow(ui::translate("Position"), edt_position);
  contactFields->addRow(ui::translate("Vertreter"), edt_represent);
  contactFields->addRow(ui::translate("Bemerkung"), edt_note);
  contact->addLayout(contactFields, 1);
  right->addWidget(pnl_contact);
  right->addStretch();
  connect(btn_contact, &QPushButton::clicked, this, [this] { sendResultCode(rcShowContactPerson); });
}

QAction* Tqa_calldlg::resultAction(QMenu* menu, const char* text, int code) {
  QAction* action = menu->addAction(ui::translate(text));
  connect(action, &QAction::triggered, this, [this, code] { sendResultCode(code); });
  return action;
}

void Tqa_calldlg::buildMenu() {
  mnu_more = new QMenu(this);
  mnu_more->setObjectName(QStringLiteral("mnu_more"));
  mnu_desktop = resultAction(mnu_more, "Adressprofil im Desktop zeigen", rcShowInDesktop);
  mnu_new = mnu_more->addMenu(ui::translate("Neu"));
  mnu_new->setObjectName(QStringLiteral("mnu_new"));
  resultAction(mnu_new, "Kontakt", rcContact);
  resultAction(mnu_new, "Termin", rcAppointment);
  resultAction(mnu_new, "Adressinfo", rcAddressInfo);
  resultAction(mnu_new, "Auftrag", rcOrder);
  resultAction(mnu_new, "Reklamation", rcComplaint);
  resultAction(mnu_new, "Bank/Kreditkarte", rcBankCard);
  mnu_newAddress = resultAction(mnu_more, "Neue Adresse...", rcNewAddress);
  mnu_search = resultAction(mnu_more, "Suchen...", rcSearch);
  mnu_more->addSeparator();
  mnu_volume = mnu_more->addAction(ui::translate("Lautstärke/Ton einstellen..."));
  connect(mnu_volume, &QAction::triggered, this, [this] { addon_.ShowVolumeDialog(); });
  mnu_hangUp = mnu_more->addAction(ui::translate("Auflegen"));
  connect(mnu_hangUp, &QAction::triggered, this, &Tqa_calldlg::cancelRedialClick);
  btn_more->setMenu(mnu_more);
}

void Tqa_calldlg::applySize() {
  if (shrunk_) return;
  setFixedSize(kWidth, pnl_contact->isHidden() ? kHeightWithoutContact : kHeightWithContact);
}

void Tqa_calldlg::RefreshCallInfo() {
  desk::TvelmoraCallInfo& call = addon_.CallInfo();
  const vMTapiInfo& info = addon_.Information();

  // 1. Holding needs the option and the line's capability.
  btn_hold->setEnabled(info.UseHold && addon_.TapiServices().HoldCall);

  if (call.UseManPerson) {
    // 2. A number typed on the phone: nobody is known yet.
    pnl_call->hide();
    pnl_incoming->hide();
    img_party->setPixmap(unknownPartyPicture());
    btn_party->setEnabled(false);
    mnu_new->menuAction()->setVisible(false);
    lbl_firma->setText(ui::translate("Anrufer"));
    edt_firma->setText(ui::translate("Noch unbekannte Telefonummer."));
    edt_number->setText(call.FirstPerson.Number());
    edt_place->clear();
  } else {
    // 3. The call panel for an outgoing call, the incoming panel for a call
    // that rings here; a line opened only to monitor cannot take it.
    pnl_call->setVisible(call.CallTyp == desk::TCallTyp::ctMakeCall);
    const bool incoming = call.CallTyp == desk::TCallTyp::ctInCome;
    pnl_incoming->setVisible(incoming);
    if (incoming) {
      const bool monitor = addon_.LineOpen() && addon_.OpenCallPrivilege() == telephony::CallPrivilege::Monitor;
      btn_answer->setEnabled(!monitor);
      btn_reject->setEnabled(!monitor);
      lbl_pickUp->setVisible(monitor);
    }
    // 4. The party: the address when it was identified.
    btn_party->setEnabled(call.UseFirstPerson);
    mnu_newAddress->setVisible(true);
    mnu_new->menuAction()->setVisible(call.UseFirstPerson);
    if (call.UseFirstPerson) {
      const desk::TPerson& first = call.FirstPerson;
      img_party->setPixmap(partyKindPicture(first.AdrTyp));
      lbl_firma->setText(first.AdrTyp == desk::TAdressTyp::atxCorp ? ui::translate("Firma")
                                                                   : ui::translate("Vor- nach Nachname"));
      edt_firma->setText(first.Caption);
      edt_number->setText(first.Number());
      edt_place->setText(first.Place);
    } else {
      img_party->setPixmap(unknownPartyPicture());
      lbl_firma->setText(ui::translate("Anrufer"));
      edt_firma->setText(ui::translate("Unbekannter Anrufer."));
      edt_number->setText(call.FirstPerson.Number());
      edt_place->clear();
    }
  }

  // 5. The contact person, with its panel the window is taller.
  pnl_contact->setVisible(call.UseNextPerson);
  if (call.UseNextPerson) {
    const desk::TPerson& next = call.NextPerson;
    img_contact->setPixmap(partyKindPicture(next.AdrTyp));
    edt_contactName->setText(next.Caption);
    edt_position->setText(next.Position);
    edt_represent->setText(next.Represent);
    edt_note->setText(next.Note);
  }
  btn_contact->setEnabled(call.UseNextPerson);
  applySize();

  // 6. Status and candidates.
  edt_status->setText(call.Status);
  pnl_persons->setVisible(call.UsePersons);
  if (!call.Persons.isEmpty()) {
    FillPersonListView(lv_persons, call.Persons);
    const int selected =
        chosenCandidate_ >= 0 && chosenCandidate_ < lv_persons->topLevelItemCount() ? chosenCandidate_ : 0;
    lv_persons->setCurrentItem(lv_persons->topLevelItem(selected));
  } else {
    lv_persons->clear();
  }

  // 7. A scheduled redial replaces the candidates by the redial panel.
  const bool autoDial = call.CallTyp == desk::TCallTyp::ctAutoDial;
  pnl_redial->setVisible(autoDial);
  if (autoDial) {
    pnl_persons->hide();
    lbl_redial->setText(ui::translate("Autom.Wiederwahl auf %1 Min aktiviert.")
                            .arg(static_cast<double>(addon_.Interval()) / kMinuteMs, 0, 'f', 0));
  }

  // 8. The volume dialog needs a phone whose volume can be set.
  mnu_volume->setEnabled(addon_.TapiServices().PhoneVolume);
}

void Tqa_calldlg::showConnectedPanel() {
  pnl_incoming->hide();
  pnl_redial->hide();
  pnl_call->show();
}

void Tqa_calldlg::sendResultCode(int code) {
  addon_.CallInfo().ResultCode = code;
  if (!shrunk_) {
    shrunk_ = true;
    pnl_body->hide();
    setFixedSize(kShrunkSide, kShrunkSide);
    setWindowOpacity(kShrunkOpacity);
    move(cornerPosition(workAreaOf(this), size()));
  }
  Q_EMIT addon_.processRequest(code);
}

void Tqa_calldlg::restoreFromShrunk() {
  if (!shrunk_) return;
  shrunk_ = false;
  pnl_body->show();
  applySize();
  setWindowOpacity(1.0);
  const QRect area = workAreaOf(this);
  move(area.center() - QPoint(width() / 2, height() / 2));
}

bool Tqa_calldlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == img_header && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
    restoreFromShrunk();
  return QWidget::eventFilter(watched, event);
}

void Tqa_calldlg::btn_answerClick() {
  if (!addon_.LineOpen()) {
    addon_.StatusMessages().append(ui::translate("Keine offene Telefonleitung verfügbar."));
    return;
  }
  addon_.AnswerCall();
  pnl_incoming->hide();
  pnl_call->show();
}

void Tqa_calldlg::btn_rejectClick() {
  if (addon_.LineOpen()) {
    addon_.TapiPro()->hangUp();
    addon_.StatusMessages().append(ui::translate("Anruf wurde ablehnt."));
  } else {
    addon_.StatusMessages().append(ui::translate("Keine offene Telefonleitung verfügbar."));
  }
  closeWindow();
}

void Tqa_calldlg::btn_hangUpClick() {
  if (addon_.LineOpen()) {
    addon_.TapiPro()->hangUp();
    addon_.StatusMessages().append(ui::translate("Aufgelegt."));
  }
  addon_.CloseLine();
  closeWindow();
}

void Tqa_calldlg::btn_holdClick() {
  telephony::LineDevice* device = addon_.TapiPro();
  if (device == nullptr || !(addon_.Information().UseHold && addon_.TapiServices().HoldCall)) return;
  const bool hold = !device->isOnHold();
  if (!device->setHold(hold)) return;
  btn_hold->setText(hold ? ui::translate("Gespräch holen") : ui::translate("Gespräch parken"));
}

void Tqa_calldlg::cancelRedialClick() {
  addon_.redialTimer().stop();
  addon_.CallInfo().CallTyp = desk::TCallTyp::ctMakeCall;
  Q_EMIT addon_.callStateChange(csCallEnded);
  addon_.CloseLine();
  closeWindow();
}

void Tqa_calldlg::btn_redialNowClick() {
  addon_.redialTimer().stop();
  if (addon_.LineOpen()) addon_.Redial();
  closeWindow();
}

void Tqa_calldlg::btn_redialLaterClick() { closeWindow(); }

void Tqa_calldlg::candidateChosen(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  const int index = item->data(0, kCandidateIndexRole).toInt();
  const desk::TvelmoraCallInfo& call = addon_.CallInfo();
  if (index < 0 || index >= call.Persons.size()) return;
  const desk::TCollectionPerson candidate = call.Persons.at(index);
  chosenCandidate_ = index;
  Q_EMIT addon_.needNewPersonInfo(candidate.Link1Id, candidate.Link2Id, candidate.ObjLinkZ);
  RefreshCallInfo();
  chosenCandidate_ = -1;
  lv_persons->setCurrentItem(lv_persons->topLevelItem(index));
}

// The window is closed through the add-on, which forgets it and clears the
// persons of the call.
void Tqa_calldlg::closeWindow() { addon_.setCallDlgShow(false); }

}  // namespace velmora::contacts
