/*
 * Creates, shows and closes the telephony windows on behalf of the add-on. The active-call and
 * manual-dial windows are created on demand, reused while they exist and tracked by guarded
 * pointers that turn null once a window is deleted. The other dialogs live on the stack and block
 * in exec() until the user is done.
 */
#include "contacts/telephonydialogs/telephony_windows.h"

#include "contacts/telephonydialogs/corner_placement.h"
#include "contacts/telephonydialogs/qa_busy.h"
#include "contacts/telephonydialogs/qa_calldlg.h"
#include "contacts/telephonydialogs/qa_mandlg.h"
#include "contacts/telephonydialogs/qa_tapiconfig.h"
#include "contacts/telephonydialogs/qa_voldlg.h"
#include "contacts/telephonydialogs/qd_about.h"

#include <QApplication>

namespace velmora::contacts {

namespace {
// Hides the window at once and releases it when control is back in the
// event loop: it may be closing from inside one of its own handlers.
void release(QWidget* window) {
  if (window == nullptr) return;
  window->hide();
  window->deleteLater();
}
}  // namespace

TelephonyWindows::~TelephonyWindows() {
  // A window that was closed and deleted earlier has already nulled its pointer, and deleting null
  // does nothing.
  delete callDialog_.data();
  delete manualDialDialog_.data();
}

void TelephonyWindows::showCallDialog(TvelmTapiAddon& addon) {
  if (callDialog_ == nullptr) {
    callDialog_ = new Tqa_calldlg(addon);
    // Closing the window by its frame deletes it too; the guarded pointer then turns null and the
    // next call builds a new one.
    callDialog_->setAttribute(Qt::WA_DeleteOnClose);
    const QRect area = workAreaOf(callDialog_);
    callDialog_->move(area.center() - QPoint(callDialog_->width() / 2, callDialog_->height() / 2));
  }
  callDialog_->show();
  callDialog_->raise();
}

void TelephonyWindows::closeCallDialog() {
  Tqa_calldlg* window = callDialog_;
  // Forgotten before it is released, so a show request arriving before the deferred deletion
  // builds a new window instead of reviving the dying one.
  callDialog_.clear();
  release(window);
}

bool TelephonyWindows::callDialogShown() const { return callDialog_ != nullptr && callDialog_->isVisible(); }

void TelephonyWindows::showConnectedPanel() {
  if (callDialog_ != nullptr) callDialog_->showConnectedPanel();
}

void TelephonyWindows::showManualDialDialog(TvelmTapiAddon& addon) {
  if (manualDialDialog_ == nullptr) {
    manualDialDialog_ = new Tqa_mandlg(addon);
    manualDialDialog_->setAttribute(Qt::WA_DeleteOnClose);
  }
  manualDialDialog_->show();
}

void TelephonyWindows::closeManualDialDialog() {
  Tqa_mandlg* window = manualDialDialog_;
  manualDialDialog_.clear();
  // Detached first, since the window object lives on until the event loop deletes it.
  if (window != nullptr) window->detach();
  release(window);
}

bool TelephonyWindows::manualDialDialogShown() const {
  return manualDialDialog_ != nullptr && manualDialDialog_->isVisible();
}

BusyAnswer TelephonyWindows::showBusyDialog() {
  Tqa_busy dialog;
  dialog.exec();
  return dialog.answer();
}

bool TelephonyWindows::showConfigAssistant(TvelmTapiAddon& addon, QWidget* owner) {
  Tqa_tapiconfig wizard(addon, owner);
  wizard.prepareForConfiguration();
  wizard.exec();
  return wizard.saved();
}

void TelephonyWindows::showVolumeDialog(TvelmTapiAddon& addon) { Tqa_voldlg(addon).exec(); }

void TelephonyWindows::showAbout() { Tqd_about().exec(); }

void TelephonyWindows::beep() { QApplication::beep(); }

}  // namespace velmora::contacts
