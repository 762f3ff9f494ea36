/*
 * Builds the widgets of the active-call window and wires them to its slots. buildActionPanels and
 * buildPartyPanels append to the vertical layout their parent already carries, and buildMenu hangs
 * its menu on btn_more, so buildActionPanels has to run before it. Follow-up actions end in
 * sendResultCode with a code from the enum here, while the remaining buttons and entries call a
 * slot of the window or the add-on directly. Object names repeat the member names, so widgets can
 * be found by name whatever language their texts are in.
 */
#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/qa_calldlg.h"
#include "platform/ui/translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The panels and the menu of the active-call window and what they are bound
// to.
namespace velmora::contacts {

namespace {

// The result codes the main window acts on (OnProcessRequest).
enum ResultCode : int {
  // The codes leave this file as plain int through sendResultCode, so a changed number also
  // changes what the receiver is told to do. Append new codes rather than renumbering.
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

// The text can still be selected and copied, which a disabled field would not allow. The parent
// passed here matters later: fieldWithButton takes it from the field.
QLineEdit* readOnlyField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setReadOnly(true);
  return field;
}

// Only the visible text is translated; the object name is set as given.
QPushButton* button(QWidget* parent, const char* name, const char* text) {
  auto* created = new QPushButton(ui::translate(text), parent);
  created->setObjectName(QLatin1String(name));
  return created;
}

// A group's picture at its left and the form of its fields beside it.
QFormLayout* pictureAndFields(QGroupBox* group, QLabel*& picture, const char* pictureName) {
  // Constructing the layout with the group installs it there, so the group must not have a layout
  // yet. The picture label goes back through the reference into the caller's member.
  auto* row = new QHBoxLayout(group);
  picture = new QLabel(group);
  picture->setObjectName(QLatin1String(pictureName));
  // The form beside it is taller than one row; without this the picture would be centred against
  // it.
  picture->setAlignment(Qt::AlignTop);
  row->addWidget(picture);
  auto* fields = new QFormLayout;
  row->addLayout(fields, 1);
  return fields;
}

// A field with a narrow "..." button at its right.
QHBoxLayout* fieldWithButton(QLineEdit* field, QPushButton*& more, const char* buttonName) {
  // The button becomes a sibling of the field, so the field must already have its parent. The row
  // itself has none until the caller adds it to a form.
  more = button(field->parentWidget(), buttonName, "...");
  more->setFixedWidth(28);
  auto* row = new QHBoxLayout;
  row->addWidget(field, 1);
  row->addWidget(more);
  return row;
}

}  // namespace

void Tqa_calldlg::buildActionPanels(QWidget* parent) {
  // The cast is unchecked: the parent must already have a QVBoxLayout, since without a layout the
  // pointer is null at the first addWidget.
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
  // The hint shares the panel with the answer button. Both are created here, and which of them
  // suits the phone is not decided at this point.
  lbl_pickUp =
      new QLabel(ui::translate("Bitte nehme Deinen Telefonhörer ab, um das Gespräch entgegen zunehmen."), pnl_incoming);
  lbl_pickUp->setObjectName(QStringLiteral("lbl_pickUp"));
  lbl_pickUp->setWordWrap(true);
  incoming->addWidget(btn_reject);
  incoming->addWidget(btn_answer);
  incoming->addWidget(lbl_pickUp, 1);
  // An explicitly hidden child stays hidden when the window is shown, and takes no room in the
  // layout until show() is called on it.
  pnl_incoming->hide();
  body->addWidget(pnl_incoming);

  pnl_redial = new QWidget(parent);
  pnl_redial->setObjectName(QStringLiteral("pnl_redial"));
  auto* redial = new QHBoxLayout(pnl_redial);
  redial->setContentsMargins(0, 0, 0, 0);
  lbl_redial = new QLabel(ui::translate("Autom. Wiederwahl auf aktiviert."), pnl_redial);
  lbl_redial->setObjectName(QStringLiteral("lbl_redial"));
  // The window has a fixed width: the text breaks rather than being cut.
  lbl_redial->setWordWrap(true);
  btn_redialCancel = button(pnl_redial, "btn_redialCancel", "Abbrechen");
  btn_redialNow = button(pnl_redial, "btn_redialNow", "Neuer Versuch");
  btn_redialLater = button(pnl_redial, "btn_redialLater", "Weiter");
  redial->addWidget(lbl_redial, 1);
  for (QPushButton* each : {btn_redialCancel, btn_redialNow, btn_redialLater}) redial->addWidget(each);
  pnl_redial->hide();
  body->addWidget(pnl_redial);

  connect(btn_hangUp, &QPushButton::clicked, this, &Tqa_calldlg::btn_hangUpClick);
  connect(btn_hold, &QPushButton::clicked, this, &Tqa_calldlg::btn_holdClick);
  // The lambda drops the bool that clicked carries. Connected directly, it would convert to the
  // int parameter and arrive as 0, which is rcNewAddress.
  connect(btn_desktop, &QPushButton::clicked, this, [this] { sendResultCode(rcShowInDesktop); });
  connect(btn_reject, &QPushButton::clicked, this, &Tqa_calldlg::btn_rejectClick);
  connect(btn_answer, &QPushButton::clicked, this, &Tqa_calldlg::btn_answerClick);
  connect(btn_redialCancel, &QPushButton::clicked, this, &Tqa_calldlg::cancelRedialClick);
  connect(btn_redialNow, &QPushButton::clicked, this, &Tqa_calldlg::btn_redialNowClick);
  connect(btn_redialLater, &QPushButton::clicked, this, &Tqa_calldlg::btn_redialLaterClick);
}

void Tqa_calldlg::buildPartyPanels(QWidget* parent) {
  auto* body = static_cast<QVBoxLayout*>(parent->layout());
  // Two columns: the candidates at the left, the party and its contact person stacked at the
  // right. The stretch gives them the height the action panels leave over.
  auto* columns = new QHBoxLayout;
  body->addLayout(columns, 1);

  pnl_persons = new QWidget(parent);
  pnl_persons->setObjectName(QStringLiteral("pnl_persons"));
  // With kWidth at 484 this leaves 334 pixels for the right column, less margins and spacing;
  // hiding the panel gives its width back.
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
  // itemClicked comes only from a click of the user. Selecting an item in code during a refresh
  // does not raise it, so it cannot lead back into candidateChosen.
  connect(lv_persons, &QTreeWidget::itemClicked, this, &Tqa_calldlg::candidateChosen);

  auto* right = new QVBoxLayout;
  columns->addLayout(right, 1);
  grp_party = new QGroupBox(ui::translate("Anrufer / Gesprächsteilnehmer:"), parent);
  grp_party->setObjectName(QStringLiteral("grp_party"));
  QFormLayout* partyFields = pictureAndFields(grp_party, img_party, "img_party");
  // Created as a member instead of letting addRow make it from a string, as for the rows below, so
  // its caption stays reachable afterwards.
  lbl_firma = new QLabel(ui::translate("Anrufer"), grp_party);
  lbl_firma->setObjectName(QStringLiteral("lbl_firma"));
  edt_firma = readOnlyField(grp_party, "edt_firma");
  edt_place = readOnlyField(grp_party, "edt_place");
  edt_number = readOnlyField(grp_party, "edt_number");
  edt_status = readOnlyField(grp_party, "edt_status");
  partyFields->addRow(lbl_firma, fieldWithButton(edt_firma, btn_party, "btn_party"));
  partyFields->addRow(ui::translate("Standardort"), edt_place);
  partyFields->addRow(ui::translate("Telefonnummer"), edt_number);
  partyFields->addRow(ui::translate("Anrufstatus"), edt_status);
  right->addWidget(grp_party);
  // Sends the same code, 8, as btn_desktop and mnu_desktop.
  connect(btn_party, &QPushButton::clicked, this, [this] { sendResultCode(rcShowInDesktop); });

  pnl_contact = new QGroupBox(ui::translate("Ansprechpartner"), parent);
  pnl_contact->setObjectName(QStringLiteral("pnl_contact"));
  QFormLayout* contactFields = pictureAndFields(pnl_contact, img_contact, "img_contact");
  edt_contactName = readOnlyField(pnl_contact, "edt_contactName");
  edt_position = readOnlyField(pnl_contact, "edt_position");
  edt_represent = readOnlyField(pnl_contact, "edt_represent");
  edt_note = readOnlyField(pnl_contact, "edt_note");
  contactFields->addRow(ui::translate("Vor- und Nachname"),
                        fieldWithButton(edt_contactName, btn_contact, "btn_contact"));
  contactFields->addRow(ui::translate("Position"), edt_position);
  contactFields->addRow(ui::translate("Vertreter"), edt_represent);
  contactFields->addRow(ui::translate("Bemerkung"), edt_note);
  right->addWidget(pnl_contact);
  // Takes up the spare height, so the party group keeps its place at the top when the contact
  // group is hidden.
  right->addStretch();
  connect(btn_contact, &QPushButton::clicked, this, [this] { sendResultCode(rcShowContactPerson); });
}

// The code is captured by value because the action fires long after this call has returned.
// "Auftrag", for example, ends in sendResultCode(4). Callers keep the returned action only where a
// member refers to it.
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
  // Unlike the button of the same caption, which goes to btn_hangUpClick, this entry shares its
  // slot with the redial panel's cancel button.
  connect(mnu_hangUp, &QAction::triggered, this, &Tqa_calldlg::cancelRedialClick);
  // From here on a click on the button opens the menu. The button does not take ownership; the
  // window is the menu's parent and deletes it.
  btn_more->setMenu(mnu_more);
}

}  // namespace velmora::contacts
