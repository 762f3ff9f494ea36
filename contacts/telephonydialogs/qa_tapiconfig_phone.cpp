/*
 * Handles the phone attached to a line. phoneChosen takes over a phone and what it can do,
 * phoneTestsToggled opens its line and loads its levels, and onHook and onKey log what the phone
 * reports. phoneOpen_ ties them together: it is set only at the end of a successful start of the
 * tests, and until then events and slider moves are ignored.
 */
#include "contacts/telephonydialogs/line_texts.h"
#include "contacts/telephonydialogs/qa_tapiconfig.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>

// The wizard's phone: its choice, its capabilities and the phone tests
// (levels, hook switch and keys).
namespace velmora::contacts {

namespace {
constexpr int kKeyStar = 10;
constexpr int kKeyHash = 11;
}  // namespace

// A negative index means that no entry is selected; the previous choice then stays. The entry's
// text is the phone's name and its data the name of the line it belongs to.
void Tqa_tapiconfig::phoneChosen(int index) {
  if (index < 0 || tapi_ == nullptr) return;
  chosenPhone_ = cmb_phone->itemText(index);
  phoneLine_ = cmb_phone->itemData(index).toString();
  phoneOpen_ = false;
  // If the tests were running, this sends toggled and so ends them through
  // phoneTestsToggled(false); the new phone has to be opened afresh.
  cb_phoneTests->setChecked(false);
  const telephony::LineCapabilities caps = tapi_->capabilities(phoneLine_);
  phoneKind_ = phoneKindIndex(caps.phoneKind);
  cb_hook->setChecked(caps.phoneHook);
  cb_volume->setChecked(caps.phoneVolume);
  cb_gain->setChecked(caps.phoneGain);
  // A level is read only if the phone reports that it has one; otherwise 0 stands for it.
  phoneVolume_ = caps.phoneVolume ? tapi_->phoneVolume() : 0;
  phoneGain_ = caps.phoneGain ? tapi_->phoneGain() : 0;
  lbl_phoneState->setText(phoneStateText(caps));
  services_.PhoneVolume = cb_volume->isChecked();
  services_.PhoneGaint = cb_gain->isChecked();
  // The other three flags come from the phone's capabilities, this one from the user's check box.
  services_.PhoneButtons = cb_phoneButtons->isChecked();
  services_.PhoneHook = cb_hook->isChecked();
}

// Starts from closed on every call, so switching off needs no more than the first line. A line
// that is already open under the right name is kept; otherwise prepareTestLine opens it.
void Tqa_tapiconfig::phoneTestsToggled(bool on) {
  phoneOpen_ = false;
  if (!on || tapi_ == nullptr || phoneLine_.isEmpty()) return;
  // The phone belongs to its line: the line is opened for the tests.
  if (!tapi_->isOpen() || tapi_->openLineName() != phoneLine_) {
    if (!prepareTestLine(phoneLine_).ok()) {
      ui::messageDlg(ui::translate(" Beim aktivieren des Phone Devices meldete der TSP ein Fehler."),
                     ui::MessageKind::Error, ui::Button::Ok);
      // Unchecking calls this method again with false, which returns at once.
      cb_phoneTests->setChecked(false);
      return;
    }
  }
  phoneVolume_ = tapi_->phoneVolume();
  phoneGain_ = tapi_->phoneGain();
  // Both bars are set while phoneOpen_ is still false. Set the flag earlier and the bars' handlers
  // would send the levels just read back to the phone.
  tb_volume->setValue(phoneVolume_);
  tb_gain->setValue(phoneGain_);
  phoneOpen_ = true;
}

void Tqa_tapiconfig::onHook(bool offHook) {
  if (!phoneOpen_ || !cb_hook->isChecked()) return;
  memo_phoneTest->appendPlainText(offHook ? ui::translate("Telefonhörer abgenommen.")
                                          : ui::translate("Telefonhörer ist aufgelegt."));
}

// Keys 10 and 11 are shown as * and #, any other by its number: 5 gives "Knopf 5 gedrückt.". The
// mode is not looked at.
void Tqa_tapiconfig::onKey(int /*mode*/, int button) {
  if (!phoneOpen_) return;
  if (button == kKeyHash)
    memo_phoneTest->appendPlainText(ui::translate("Knopf [#] gedrückt."));
  else if (button == kKeyStar)
    memo_phoneTest->appendPlainText(ui::translate("Knopf [*] gedrückt."));
  else
    memo_phoneTest->appendPlainText(ui::translate("Knopf %1 gedrückt.").arg(button));
}

}  // namespace velmora::contacts
