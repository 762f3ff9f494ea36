#pragma once

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/qa_calldlg.h"
#include "contacts/telephonydialogs/qa_mandlg.h"

#include <QPointer>

// The windows of the telephony add-on: the active-call and manual-dial
// windows live while shown (owned by the application, released on close),
// the dialogs are modal and released when they return.
namespace velmora::contacts {

class TelephonyWindows : public TapiDialogs {
 public:
  TelephonyWindows() = default;
  ~TelephonyWindows() override;

  void showCallDialog(TvelmTapiAddon& addon) override;
  void closeCallDialog() override;
  bool callDialogShown() const override;
  void showConnectedPanel() override;
  void showManualDialDialog(TvelmTapiAddon& addon) override;
  void closeManualDialDialog() override;
  bool manualDialDialogShown() const override;
  BusyAnswer showBusyDialog() override;
  bool showConfigAssistant(TvelmTapiAddon& addon, QWidget* owner) override;
  void showVolumeDialog(TvelmTapiAddon& addon) override;
  void showAbout() override;
  void beep() override;

  // The shown windows (null when none), for the program's tests.
  Tqa_calldlg* callDialog() const { return callDialog_; }
  Tqa_mandlg* manualDialDialog() const { return manualDialDialog_; }

 private:
  QPointer<Tqa_calldlg> callDialog_;
  QPointer<Tqa_mandlg> manualDialDialog_;
};

}  // namespace velmora::contacts
