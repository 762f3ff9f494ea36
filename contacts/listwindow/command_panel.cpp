/*
 * Builds a collapsible panel from labels whose rich-text links do the work. A click on the title
 * flips collapsed_ through setCollapsed, and a click on a link sends its href, the command word,
 * out as the command signal. addLink reads collapsed_, so a link added to a collapsed panel starts
 * hidden.
 */
#include "contacts/listwindow/command_panel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora::contacts {

CommandPanel::CommandPanel(const QString& caption, QWidget* parent) : QFrame(parent), caption_(caption) {
  setFrameShape(QFrame::StyledPanel);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(8, 6, 8, 6);
  layout_->setSpacing(3);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("caption"));
  title_->setTextFormat(Qt::RichText);
  title_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(title_, &QLabel::linkActivated, this, [this] { setCollapsed(!collapsed_); });
  layout_->addWidget(title_);
  // Also writes the title's first text, which is set nowhere else.
  setCollapsed(false);
}

void CommandPanel::setCollapsed(bool collapsed) {
  collapsed_ = collapsed;
  // The caption stays a link in the caption's colour, with an arrow that
  // tells the state.
  title_->setText(
      QStringLiteral("<a href=\"toggle\" style=\"color: palette(window-text); text-decoration: none\">"
                     "<b>%1 %2</b></a>")
          .arg(caption_.toHtmlEscaped(), collapsed ? QStringLiteral("&#9656;") : QStringLiteral("&#9662;")));
  for (QLabel* link : std::as_const(links_)) link->setHidden(collapsed);
}

void CommandPanel::addLink(const QString& text, const QString& word, bool enabled) {
  auto* label = new QLabel(this);
  label->setObjectName(word);
  label->setTextFormat(Qt::RichText);
  // A disabled entry gets no anchor, so it cannot send a command. The word enters the href
  // unescaped and must hold no quotes or markup.
  label->setText(enabled ? QStringLiteral("<a href=\"%1\">%2</a>").arg(word, text.toHtmlEscaped())
                         : text.toHtmlEscaped());
  label->setEnabled(enabled);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(label, &QLabel::linkActivated, this, [this](const QString& href) { Q_EMIT command(href); });
  label->setHidden(collapsed_);
  layout_->addWidget(label);
  // Words must be unique in a panel, since one label is kept per word and setCollapsed reaches
  // just these.
  links_.insert(word, label);
  order_.append(word);
}

// False for an unknown word, and also while the panel itself is disabled, since Qt counts the
// parents' state.
bool CommandPanel::linkEnabled(const QString& word) const {
  QLabel* label = links_.value(word);
  return label != nullptr && label->isEnabled();
}

}  // namespace velmora::contacts
