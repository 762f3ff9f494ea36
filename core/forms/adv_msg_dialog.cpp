#include "core/forms/adv_msg_dialog.h"

#include "core/forms/help_topics.h"
#include "platform/ui/qt_message_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora::core {

namespace {

// The gap between the check box and the buttons, and the room the check
// box's own square takes beside its caption.
constexpr int kCheckBoxGap = 10;
constexpr int kCheckBoxExtraWidth = 30;

QIcon iconOf(ui::MessageKind kind) {
  QStyle* style = QApplication::style();
  switch (kind) {
    case ui::MessageKind::Warning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case ui::MessageKind::Error: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case ui::MessageKind::Information: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case ui::MessageKind::Confirmation: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case ui::MessageKind::Plain: break;
  }
  return QIcon();
}

}  // namespace

AdvMsgDialog::AdvMsgDialog(const AdvMsgBoxRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), checkBox_(new QCheckBox(request.checkBoxCaption, this)) {
  setObjectName(QStringLiteral("AdvMsgDialog"));
  setWindowTitle(request.title);

  auto* message = new QHBoxLayout;
  const QIcon icon = iconOf(request.kind);
  if (!icon.isNull()) {
    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("Image"));
    iconLabel->setPixmap(icon.pixmap(32, 32));
    message->addWidget(iconLabel, 0, Qt::AlignTop);
  }
  auto* text = new QLabel(request.text, this);
  text->setObjectName(QStringLiteral("Message"));
  text->setTextFormat(Qt::PlainText);
  message->addWidget(text, 1);

  checkBox_->setObjectName(QStringLiteral("CheckBox"));
  checkBox_->setChecked(request.checked);
  checkBox_->setMinimumWidth(checkBox_->fontMetrics().horizontalAdvance(request.checkBoxCaption) + kCheckBoxExtraWidth);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addButtons(buttons, request.buttons);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(message);
  layout->addWidget(checkBox_, 0, Qt::AlignHCenter);
  layout->addSpacing(kCheckBoxGap);
  layout->addLayout(buttons);
}

void AdvMsgDialog::addButtons(QLayout* row, ui::Buttons buttons) {
  const ui::Button defaultButton = ui::effectiveDefaultButton(buttons, ui::Button::None);
  for (ui::Button b : ui::kAllButtons) {
    if (!buttons.testFlag(b)) continue;
    auto* button = new QPushButton(ui::buttonCaption(b), this);
    button->setObjectName(ui::buttonCaption(b));
    button->setDefault(b == defaultButton);
    row->addWidget(button);
    if (b == ui::Button::Help) {
      // Help shows the dialog's topic and leaves the dialog open.
      connect(button, &QPushButton::clicked, this, [this] { HelpContextCallback(request_.helpContext); });
    } else {
      connect(button, &QPushButton::clicked, this, [this, b] { done(ui::resultOf(b)); });
    }
  }
}

void AdvMsgDialog::reject() {
  const ui::Button escape = ui::escapeButton(request_.buttons);
  done(escape == ui::Button::None ? ui::mrCancel : ui::resultOf(escape));
}

AdvMsgBoxAnswer AdvMsgDialog::run() {
  const int result = exec();
  return {static_cast<ui::ModalResult>(result), checkBox_->isChecked()};
}

}  // namespace velmora::core
