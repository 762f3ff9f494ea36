#include "contacts/listwindow/command_panel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora::contacts {

CommandPanel::CommandPanel(const QString& caption, QWidget* parent) : QFrame(parent), caption_(caption) {
  setFrameShape(QFrame::StyledPanel);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(8, 6, 8, 6);
  layout_->setSpacing(3);
  auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(caption.toHtmlEscaped()), this);
  title->setObjectName(QStringLiteral("caption"));
  layout_->addWidget(title);
}

void CommandPanel::addLink(const QString& text, const QString& word, bool enabled) {
  auto* label = new QLabel(this);
  label->setObjectName(word);
  label->setTextFormat(Qt::RichText);
  label->setText(enabled ? QStringLiteral("<a href=\"%1\">%2</a>").arg(word, text.toHtmlEscaped())
                         : text.toHtmlEscaped());
  label->setEnabled(enabled);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(label, &QLabel::linkActivated, this, [this](const QString& href) { Q_EMIT command(href); });
  layout_->addWidget(label);
  links_.insert(word, label);
  order_.append(word);
}

bool CommandPanel::linkEnabled(const QString& word) const {
  QLabel* label = links_.value(word);
  return label != nullptr && label->isEnabled();
}

}  // namespace velmora::contacts
