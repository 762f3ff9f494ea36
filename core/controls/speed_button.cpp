#include "core/controls/speed_button.h"

#include "core/controls/button_glyph.h"
#include "core/controls/program_bitmaps.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace velmora::core {

namespace {

constexpr QSize kCreationSize(22, 23);

QPixmap skinPiece(const char* name) { return programBitmap(QString::fromLatin1(name)); }

QPoint positionOf(const QMouseEvent* event) { return event->position().toPoint(); }

}  // namespace

TbnqSpeedButton::TbnqSpeedButton(QWidget* parent)
    : QWidget(parent),
      hot_{skinPiece("SpeedBtn_Hot_left"), skinPiece("SpeedBtn_Hot_Body"), skinPiece("SpeedBtn_Hot_right")},
      latched_{skinPiece("SpeedBtn_down_left"), skinPiece("SpeedBtn_down_Body"), skinPiece("SpeedBtn_down_right")} {
  resize(kCreationSize);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

TbnqSpeedButton::~TbnqSpeedButton() = default;

void TbnqSpeedButton::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  updateGeometry();
  update();
}

void TbnqSpeedButton::setGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  numGlyphs_ = glyphCountOf(glyph);
  updateGeometry();
  update();
}

void TbnqSpeedButton::setNumGlyphs(int count) {
  numGlyphs_ = qBound(1, count, 4);
  update();
}

void TbnqSpeedButton::setGlyphLayout(TButtonLayout layout) {
  layout_ = layout;
  update();
}

void TbnqSpeedButton::setMargin(int margin) {
  spacing_.margin = qMax(-1, margin);
  update();
}

void TbnqSpeedButton::setSpacing(int spacing) {
  spacing_.spacing = spacing;
  update();
}

void TbnqSpeedButton::setGroupIndex(int index) {
  groupIndex_ = index;
  updateExclusive();
}

void TbnqSpeedButton::setDown(bool down) {
  if (groupIndex_ == 0) down = false;
  if (down == down_) return;
  if (down_ && !allowAllUp_) return;
  down_ = down;
  if (isEnabled()) state_ = down ? bsExclusive : bsUp;
  update();
  if (down) updateExclusive();
}

void TbnqSpeedButton::setAllowAllUp(bool allow) {
  allowAllUp_ = allow;
  updateExclusive();
}

void TbnqSpeedButton::setFlat(bool flat) {
  flat_ = flat;
  if (!flat) mouseInControl_ = false;
  update();
}

void TbnqSpeedButton::setTransparent(bool transparent) {
  transparent_ = transparent;
  update();
}

void TbnqSpeedButton::setShowHint(bool show) {
  showHint_ = show;
  parentShowHint_ = false;
}

void TbnqSpeedButton::setParentShowHint(bool follow) { parentShowHint_ = follow; }

void TbnqSpeedButton::setPopupMenu(QMenu* menu) { popupMenu_ = menu; }

void TbnqSpeedButton::setAction(QAction* action) {
  if (action_) disconnect(action_, nullptr, this, nullptr);
  action_ = action;
  if (!action) return;
  connect(action, &QAction::changed, this, &TbnqSpeedButton::syncFromAction);
  syncFromAction();
}

ButtonSkin TbnqSpeedButton::currentSkin() const { return skinFor(state_, mouseInControl_, isEnabled()); }

QSize TbnqSpeedButton::sizeHint() const {
  const QSize text = caption_.isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, caption_);
  const QSize glyph = glyphForState(glyph_, numGlyphs_, bsUp).size();
  const bool sideBySide = layout_ == blGlyphLeft || layout_ == blGlyphRight;
  const int gap = text.isEmpty() || glyph.isEmpty() ? 0 : qMax(0, spacing_.spacing);
  const QSize content = sideBySide ? QSize(glyph.width() + gap + text.width(), qMax(glyph.height(), text.height()))
                                   : QSize(qMax(glyph.width(), text.width()), glyph.height() + gap + text.height());
  return content.grownBy(QMargins(4, 3, 4, 3)).expandedTo(kCreationSize);
}

void TbnqSpeedButton::Click() {
  static const QMetaMethod clickSignal = QMetaMethod::fromSignal(&TbnqSpeedButton::OnClick);
  if (action_ && !isSignalConnected(clickSignal)) {
    action_->trigger();
    return;
  }
  Q_EMIT OnClick();
}

void TbnqSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), palette().button());
  switch (currentSkin()) {
    case ButtonSkin::Hot: drawSkin(painter, hot_); break;
    case ButtonSkin::Down: drawSkin(painter, latched_); break;
    case ButtonSkin::None: break;
  }
  drawFace(painter);
}

void TbnqSpeedButton::drawSkin(QPainter& painter, const Skin& skin) const {
  const SkinPieceRects pieces = skinPieceRects(size(), skin.left.width(), skin.right.width());
  painter.drawPixmap(pieces.left, skin.left);
  painter.drawPixmap(pieces.body, skin.body);
  painter.drawPixmap(pieces.right, skin.right);
}

void TbnqSpeedButton::drawFace(QPainter& painter) const {
  const bool sunk = state_ == bsDown || state_ == bsExclusive;
  const QPixmap glyph = glyphForState(glyph_, numGlyphs_, state_);
  const QSize textSize = caption_.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, caption_);
  const ButtonFaceLayout face =
      CalcButtonLayout(rect(), sunk ? QPoint(1, 1) : QPoint(0, 0), glyph.isNull() ? QSize(0, 0) : glyph.size(),
                       textSize, layout_, spacing_, layoutDirection() == Qt::RightToLeft);
  if (!glyph.isNull()) painter.drawPixmap(face.glyphPos, glyph);
  if (caption_.isEmpty()) return;
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  painter.setPen(palette().color(group, QPalette::ButtonText));
  painter.drawText(face.textBounds, Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
}

void TbnqSpeedButton::pressed(QMouseEvent* event) {
  const QPoint pos = positionOf(event);
  Q_EMIT OnMouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  if (!down_) {
    state_ = bsDown;
    update();
  }
  dragging_ = true;
}

void TbnqSpeedButton::mousePressEvent(QMouseEvent* event) { pressed(event); }

// The second press of a double click presses the button again; only a
// button that is down then reports the double click.
void TbnqSpeedButton::mouseDoubleClickEvent(QMouseEvent* event) {
  pressed(event);
  if (event->button() == Qt::LeftButton && down_) Q_EMIT OnDblClick();
}

void TbnqSpeedButton::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = positionOf(event);
  Q_EMIT OnMouseMove(event->modifiers(), pos.x(), pos.y());
  if (!dragging_) return;
  // While the left button is held the button looks pressed only with the
  // mouse on it.
  const TButtonState shown = rect().contains(pos) ? (down_ ? bsExclusive : bsDown) : (down_ ? bsExclusive : bsUp);
  if (shown == state_) return;
  state_ = shown;
  update();
}

void TbnqSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = positionOf(event);
  Q_EMIT OnMouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  dragging_ = false;
  const bool doClick = pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() <= height();
  if (groupIndex_ == 0) {
    state_ = bsUp;
  } else if (doClick) {
    setDown(!down_);
  } else {
    state_ = down_ ? bsExclusive : bsUp;
  }
  update();
  const QPointer<TbnqSpeedButton> alive(this);
  if (doClick) Click();
  if (!alive) return;
  mouseInControl_ = flat_ && isEnabled() && rect().contains(pos);
  update();
}

void TbnqSpeedButton::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (!flat_ || mouseInControl_ || !isEnabled() || dragging_) return;
  mouseInControl_ = true;
  update();
}

void TbnqSpeedButton::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (!flat_ || !mouseInControl_ || !isEnabled() || dragging_) return;
  mouseInControl_ = false;
  update();
}

void TbnqSpeedButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::EnabledChange) return;
  if (!isEnabled()) {
    state_ = bsDisabled;
    dragging_ = false;
  } else if (state_ == bsDisabled) {
    state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
  }
  update();
}

void TbnqSpeedButton::contextMenuEvent(QContextMenuEvent* event) {
  if (!popupMenu_) {
    event->ignore();
    return;
  }
  popupMenu_->popup(event->globalPos());
  event->accept();
}

bool TbnqSpeedButton::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !hintShown()) {
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

bool TbnqSpeedButton::hintShown() const {
  if (!parentShowHint_) return showHint_;
  const QVariant parentShowHint = parentWidget() ? parentWidget()->property("ShowHint") : QVariant();
  return !parentShowHint.isValid() || parentShowHint.toBool();
}

// Going down in a group raises the group's other down button and hands
// the group's AllowAllUp to every member.
void TbnqSpeedButton::updateExclusive() {
  if (groupIndex_ == 0 || parentWidget() == nullptr) return;
  const auto siblings = parentWidget()->findChildren<TbnqSpeedButton*>(Qt::FindDirectChildrenOnly);
  for (TbnqSpeedButton* sibling : siblings) {
    if (sibling != this) sibling->buttonPressed(*this);
  }
}

void TbnqSpeedButton::buttonPressed(const TbnqSpeedButton& sender) {
  if (sender.groupIndex_ != groupIndex_) return;
  if (sender.down_ && down_) {
    down_ = false;
    if (isEnabled()) state_ = bsUp;
    update();
  }
  allowAllUp_ = sender.allowAllUp_;
}

void TbnqSpeedButton::syncFromAction() {
  setCaption(action_->text());
  setEnabled(action_->isEnabled());
  // Showing a button that has no parent yet would open it as a window.
  if (parentWidget() != nullptr || !action_->isVisible()) setVisible(action_->isVisible());
  setToolTip(action_->toolTip());
  const QIcon icon = action_->icon();
  if (!icon.isNull()) setGlyph(icon.pixmap(icon.availableSizes().value(0, QSize(16, 16))));
  if (groupIndex_ != 0 && action_->isCheckable()) setDown(action_->isChecked());
}

}  // namespace velmora::core
