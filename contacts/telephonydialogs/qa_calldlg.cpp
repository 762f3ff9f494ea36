/*
 * Shows the running call in a window that stays on top and passes the user's actions to the
 * add-on, which owns the call data. RefreshCallInfo redraws everything from the add-on's CallInfo
 * whenever callInfoChange arrives, so panels need no state of their own. What the window does keep
 * is whether it is shrunk to a small translucent square in the corner and which candidate was just
 * chosen. Sending a result code shrinks it, and moving the mouse over the header brings it back.
 * The buttons end the window through the add-on instead of closing it directly.
 */
#include "contacts/telephonydialogs/qa_calldlg.h"

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/corner_placement.h"
#include "contacts/telephonydialogs/person_list_view.h"
#include "contacts/telephonydialogs/telephony_pictures.h"
#include "platform/ui/translate.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora::contacts {

namespace {

constexpr int kHeaderHeight = 48;
// About 0.39, as setWindowOpacity takes a value from 0 to 1.
constexpr double kShrunkOpacity = 100.0 / 255.0;
constexpr int kMinuteMs = 60000;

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
  // Without tracking, move events come only while a mouse button is held, and the event filter
  // would miss plain movement over the header.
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
  // Needs the panels built above, because the height depends on the contact panel.
  applySize();

  // With this window as the context the connection ends with it, so the add-on cannot call into a
  // destroyed window.
  connect(&addon_, &TvelmTapiAddon::callInfoChange, this, [this] { RefreshCallInfo(); });
  RefreshCallInfo();
}

void Tqa_calldlg::applySize() {
  // A refresh can arrive while the window is small and must not enlarge it; restoreFromShrunk
  // clears the flag before it calls this.
  if (shrunk_) return;
  // isHidden() tells whether the panel itself was hidden. isVisible() would also be false as long
  // as the window is not shown and would give the wrong height in the constructor.
  setFixedSize(kWidth, pnl_contact->isHidden() ? kHeightWithoutContact : kHeightWithContact);
}

// Safe to repeat, since it sets each part from the current call and not from what was shown
// before. The order matters in two places: the size follows the contact panel, and the redial
// panel comes after the candidates because it hides them again.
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
    // The lookup puts the number into the first person; until it has, the
    // digits typed so far are shown.
    edt_number->setText(call.FirstPerson.Number().isEmpty() ? call.ManPerson.Number() : call.FirstPerson.Number());
    edt_place->clear();
  } else {
    // 3. The call panel for an outgoing call, the incoming panel for a call
    // that rings here; a line opened only to monitor cannot take it.
    pnl_call->setVisible(call.CallTyp == desk::TCallTyp::ctMakeCall);
    const bool incoming = call.CallTyp == desk::TCallTyp::ctInCome;
    pnl_incoming->setVisible(incoming);
    if (incoming) {
      // The privilege counts only for an open line. Without one the buttons stay enabled, and
      // btn_answerClick reports the missing line.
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
  // Filling rebuilds all items and loses the selection, so it is set again: the candidate being
  // chosen if its index still fits the list, else the first row.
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
    // Divided as a double so that it rounds instead of cutting off: 170000 ms gives 2.83 and shows
    // 3, where whole numbers would show 2.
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

// The code is stored before the signal goes out, so handlers can also read it from the call. The
// window shrinks first and only once; further codes are still sent while it is small.
void Tqa_calldlg::sendResultCode(int code) {
  addon_.CallInfo().ResultCode = code;
  if (!shrunk_) {
    shrunk_ = true;
    pnl_body->hide();
    setFixedSize(kShrunkSide, kShrunkSide);
    setWindowOpacity(kShrunkOpacity);
    // Uses size(), so it has to follow setFixedSize, or the corner would be computed for the large
    // window.
    move(cornerPosition(workAreaOf(this), size()));
  }
  Q_EMIT addon_.processRequest(code);
}

void Tqa_calldlg::restoreFromShrunk() {
  // Mouse moves come in numbers; after the first one the rest end here, and the window is not
  // centred again.
  if (!shrunk_) return;
  shrunk_ = false;
  pnl_body->show();
  applySize();
  setWindowOpacity(1.0);
  const QRect area = workAreaOf(this);
  move(area.center() - QPoint(width() / 2, height() / 2));
}

bool Tqa_calldlg::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed and still goes on to the header label.
  if (watched == img_header && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
    restoreFromShrunk();
  return QWidget::eventFilter(watched, event);
}

void Tqa_calldlg::closeEvent(QCloseEvent* event) {
  // While the add-on counts the dialog as shown, a close request is refused and sent through the
  // add-on instead. Once it no longer does, or the window is hidden, the close takes its normal
  // course, which ends the circle.
  if (addon_.CallDlgShow() && isVisible()) {
    event->ignore();
    closeWindow();
    return;
  }
  QWidget::closeEvent(event);
}

void Tqa_calldlg::btn_answerClick() {
  // Without a line the window stays open and only a status message is added, unlike rejecting,
  // which closes it in both cases.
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
  // Only hanging up needs an open line; the add-on's clean-up and the closing below happen in
  // either case.
  if (addon_.LineOpen()) {
    addon_.TapiPro()->hangUp();
    addon_.StatusMessages().append(ui::translate("Aufgelegt."));
  }
  addon_.CloseLineAfterCall();
  closeWindow();
}

void Tqa_calldlg::btn_holdClick() {
  telephony::LineDevice* device = addon_.TapiPro();
  if (device == nullptr || !(addon_.Information().UseHold && addon_.TapiServices().HoldCall)) return;
  // Toggles from the device's own state and not from the button text. The text names the next
  // action, so it reads "Gespräch holen" while the call is held, and it stays as it was when the
  // device refuses.
  const bool hold = !device->isOnHold();
  if (!device->setHold(hold)) return;
  btn_hold->setText(hold ? ui::translate("Gespräch holen") : ui::translate("Gespräch parken"));
}

// The redial's answers are the add-on's: it stops the timer and closes the
// window.
void Tqa_calldlg::cancelRedialClick() { addon_.CancelRedial(); }

void Tqa_calldlg::btn_redialNowClick() { addon_.RedialNow(); }

// Touches no timer itself, in contrast to cancelRedialClick, which asks the add-on to cancel the
// redial.
void Tqa_calldlg::btn_redialLaterClick() { closeWindow(); }

void Tqa_calldlg::candidateChosen(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  // Read before anything is sent out: a refresh clears the list and deletes the item, so the index
  // is all that is used afterwards.
  const int index = item->data(0, kCandidateIndexRole).toInt();
  const desk::TvelmoraCallInfo& call = addon_.CallInfo();
  if (index < 0 || index >= call.Persons.size()) return;
  // A copy, because a handler of the signal may replace the persons of the call and a reference
  // would then dangle.
  const desk::TCollectionPerson candidate = call.Persons.at(index);
  // Kept as a member so that a refresh set off by the signal's handlers also selects this
  // candidate. It goes back to -1 afterwards, and later refreshes start at the first row again.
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
