#pragma once

#include "core/forms/adv_msg_dialog.h"
#include "platform/ui/message_types.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The message box with memory: a standard message dialog with the check box
// "Diese Nachricht nicht mehr anzeigen.". With a registry key it remembers
// the check box and the button chosen (values <name>Check and <name>Result
// under HKEY_CURRENT_USER\<RegKey>) and may answer later calls with the
// remembered button without showing anything.
namespace velmora::core {

enum TAMBehavior {
  amShowUnchecked,  // a remembered choice whose box was ticked suppresses the dialog
  amShowChecked,    // a remembered choice whose box was unticked suppresses it
};

class TAdvMsgBox : public QObject {
  Q_OBJECT

 public:
  // The name is the component's name; it names the remembered values.
  explicit TAdvMsgBox(const QString& name, QObject* owner = nullptr);

  QStringList Text() const { return text_; }
  void setText(const QStringList& lines) { text_ = lines; }

  QString Title() const { return title_; }
  void setTitle(const QString& title) { title_ = title; }

  QString CBoxCaption() const { return cboxCaption_; }
  void setCBoxCaption(const QString& caption) { cboxCaption_ = caption; }

  bool CBoxChecked() const { return cboxChecked_; }
  void setCBoxChecked(bool checked) { cboxChecked_ = checked; }

  // A key path below HKEY_CURRENT_USER; empty: no memory. Setting another
  // key loads the choice remembered under it, when there is one.
  QString RegKey() const { return regKey_; }
  void setRegKey(const QString& key);

  // The remembered button (a modal result), 0 when none is remembered.
  int Result() const { return result_; }

  TAMBehavior Behavior() const { return behavior_; }
  void setBehavior(TAMBehavior behavior) { behavior_ = behavior; }

  ui::Buttons Buttons() const { return buttons_; }
  void setButtons(ui::Buttons buttons) { buttons_ = buttons; }

  int HelpContext() const { return helpContext_; }
  void setHelpContext(int context) { helpContext_ = context; }

  ui::MessageKind MessageTyp() const { return messageTyp_; }
  void setMessageTyp(ui::MessageKind kind) { messageTyp_ = kind; }

  // The modal result of the button chosen, or of the remembered one when
  // the remembered choice suppresses the dialog.
  int Execute();

 private:
  struct Remembered {
    int result;
    bool checked;
  };
  // The remembered choice; none without a key, when a value is missing or
  // the registry cannot be read.
  std::optional<Remembered> readMemory() const;
  // False when the registry could not take the choice.
  bool writeMemory(int result, bool checked) const;

  QStringList text_;
  QString title_;
  QString cboxCaption_;
  bool cboxChecked_ = false;
  QString regKey_;
  int result_ = 0;
  TAMBehavior behavior_ = amShowUnchecked;
  ui::Buttons buttons_;
  int helpContext_ = -1;
  ui::MessageKind messageTyp_ = ui::MessageKind::Warning;
};

// Who answers the dialog: the real dialog unless a test installed its own
// answer (an empty function puts the dialog back). Hands back the presenter
// installed before.
using AdvMsgBoxPresenter = std::function<AdvMsgBoxAnswer(const AdvMsgBoxRequest&)>;
AdvMsgBoxPresenter setAdvMsgBoxPresenter(AdvMsgBoxPresenter presenter);

// Installs a presenter for the lifetime of the object.
class ScopedAdvMsgBoxPresenter {
 public:
  explicit ScopedAdvMsgBoxPresenter(AdvMsgBoxPresenter presenter);
  ~ScopedAdvMsgBoxPresenter();
  ScopedAdvMsgBoxPresenter(const ScopedAdvMsgBoxPresenter&) = delete;
  ScopedAdvMsgBoxPresenter& operator=(const ScopedAdvMsgBoxPresenter&) = delete;

 private:
  AdvMsgBoxPresenter previous_;
};

}  // namespace velmora::core
