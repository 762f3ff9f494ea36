#include "core/forms/adv_msg_box.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

#include <QApplication>

#include <utility>

namespace velmora::core {

namespace {

AdvMsgBoxPresenter& installedPresenter() {
  static AdvMsgBoxPresenter presenter;
  return presenter;
}

AdvMsgBoxAnswer present(const AdvMsgBoxRequest& request) {
  if (const AdvMsgBoxPresenter& presenter = installedPresenter()) return presenter(request);
  AdvMsgDialog dialog(request, QApplication::activeWindow());
  return dialog.run();
}

}  // namespace

TAdvMsgBox::TAdvMsgBox(const QString& name, QObject* owner)
    : QObject(owner),
      title_(QGuiApplication::applicationDisplayName()),
      cboxCaption_(QStringLiteral("Diese Nachricht nicht mehr anzeigen.")) {
  setObjectName(name);
}

void TAdvMsgBox::setRegKey(const QString& key) {
  if (key == regKey_) return;
  regKey_ = key;
  if (const std::optional<Remembered> memory = readMemory()) {
    result_ = memory->result;
    cboxChecked_ = memory->checked;
  }
}

std::optional<TAdvMsgBox::Remembered> TAdvMsgBox::readMemory() const {
  if (regKey_.isEmpty()) return std::nullopt;
  const QString check = objectName() + QStringLiteral("Check");
  const QString result = objectName() + QStringLiteral("Result");
  try {
    registry::Registry reg(registry::HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly(regKey_)) return std::nullopt;
    if (!reg.ValueExists(check) || !reg.ValueExists(result)) return std::nullopt;
    return Remembered{reg.ReadInteger(result), reg.ReadInteger(check) != 0};
  } catch (const registry::RegistryError&) {
    // A value of the wrong kind or an unreadable hive: nothing is remembered.
    return std::nullopt;
  }
}

bool TAdvMsgBox::writeMemory(int result, bool checked) const {
  try {
    registry::Registry reg(registry::HKEY_CURRENT_USER);
    if (!reg.OpenKey(regKey_, true)) return false;
    reg.WriteInteger(objectName() + QStringLiteral("Check"), checked ? 1 : 0);
    reg.WriteInteger(objectName() + QStringLiteral("Result"), result);
    return true;
  } catch (const registry::RegistryError&) {
    // The choice is not remembered; the user's answer still counts.
    return false;
  }
}

int TAdvMsgBox::Execute() {
  if (const std::optional<Remembered> memory = readMemory()) {
    const bool suppressed =
        (behavior_ == amShowUnchecked && cboxChecked_) || (behavior_ == amShowChecked && !cboxChecked_);
    if (suppressed) return memory->result;
  }
  const AdvMsgBoxAnswer answer = present({.title = title_,
                                          .text = text_.join(QLatin1Char('\n')),
                                          .kind = messageTyp_,
                                          .buttons = buttons_,
                                          .helpContext = helpContext_,
                                          .checkBoxCaption = cboxCaption_,
                                          .checked = cboxChecked_});
  cboxChecked_ = answer.checked;
  if (regKey_.isEmpty()) return answer.result;
  if (writeMemory(answer.result, answer.checked)) result_ = answer.result;
  return answer.result;
}

AdvMsgBoxPresenter setAdvMsgBoxPresenter(AdvMsgBoxPresenter presenter) {
  return std::exchange(installedPresenter(), std::move(presenter));
}

ScopedAdvMsgBoxPresenter::ScopedAdvMsgBoxPresenter(AdvMsgBoxPresenter presenter)
    : previous_(setAdvMsgBoxPresenter(std::move(presenter))) {}

ScopedAdvMsgBoxPresenter::~ScopedAdvMsgBoxPresenter() { setAdvMsgBoxPresenter(std::move(previous_)); }

}  // namespace velmora::core
