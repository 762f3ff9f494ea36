#pragma once

#include "platform/ui/message_types.h"

#include <QDialog>
#include <QString>

class QCheckBox;

// The dialog of the message box with memory: the standard message dialog
// (icon, text, buttons with German captions) with one check box between the
// text and the buttons.
namespace velmora::core {

struct AdvMsgBoxRequest {
  QString title;
  QString text;
  ui::MessageKind kind = ui::MessageKind::Warning;
  ui::Buttons buttons;
  int helpContext = -1;
  QString checkBoxCaption;
  bool checked = false;
};

struct AdvMsgBoxAnswer {
  ui::ModalResult result = ui::mrNone;
  bool checked = false;
};

class AdvMsgDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AdvMsgDialog(const AdvMsgBoxRequest& request, QWidget* parent = nullptr);

  // Shows the dialog modally; the chosen button and the check box's state.
  AdvMsgBoxAnswer run();

  QCheckBox* checkBox() const { return checkBox_; }

 public Q_SLOTS:
  // Closing without a button counts as the Escape button (Cancel when the
  // dialog has none), as a standard message dialog does.
  void reject() override;

 private:
  void addButtons(QLayout* row, ui::Buttons buttons);

  AdvMsgBoxRequest request_;
  QCheckBox* checkBox_ = nullptr;
};

}  // namespace velmora::core
