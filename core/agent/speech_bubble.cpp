#include "core/agent/speech_bubble.h"

#include "core/agent/window_shape.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace velmora::core {

namespace {

constexpr int kMaxTextWidth = 220;
constexpr int kPadding = 10;
constexpr int kTailHeight = 14;

}  // namespace

SpeechBubble::SpeechBubble(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("SpeechBubble"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
}

void SpeechBubble::showText(const QString& text, bool thought, QPoint anchor) {
  text_ = text;
  thought_ = thought;
  const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, text_);
  const QSize size(bounds.width() + 2 * kPadding, bounds.height() + 2 * kPadding + kTailHeight);
  QPoint topLeft(anchor.x() - size.width() / 2, anchor.y() - size.height());
  const QScreen* screen = QGuiApplication::screenAt(anchor);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect available = screen->availableGeometry();
    topLeft.setX(qBound(available.left(), topLeft.x(), qMax(available.left(), available.right() - size.width())));
    topLeft.setY(qMax(available.top(), topLeft.y()));
  }
  tailX_ = qBound(kPadding + 6, anchor.x() - topLeft.x(), size.width() - kPadding - 6);
  setGeometry(QRect(topLeft, size));
  setMask(paintedShape(size, [this](QPainter& p) { paintBubble(p); }));
  show();
  update();
}

void SpeechBubble::clear() {
  text_.clear();
  hide();
}

QRect SpeechBubble::textRect() const {
  return QRect(kPadding, kPadding, width() - 2 * kPadding, height() - 2 * kPadding - kTailHeight);
}

void SpeechBubble::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintBubble(p);
}

void SpeechBubble::paintBubble(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0.5, 0.5, width() - 1.0, height() - kTailHeight - 1.0);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(255, 255, 225));
  if (thought_) {
    // A thought: a box with round ends and two small circles towards the figure.
    p.drawRoundedRect(box, box.height() / 2.5, box.height() / 2.5);
    p.drawEllipse(QPointF(tailX_, box.bottom() + 5), 4, 4);
    p.drawEllipse(QPointF(tailX_ + 3, box.bottom() + 11), 2.5, 2.5);
  } else {
    QPainterPath bubble;
    bubble.addRoundedRect(box, 8, 8);
    QPainterPath tail;
    tail.moveTo(tailX_ - 7, box.bottom() - 1);
    tail.lineTo(tailX_, height() - 1);
    tail.lineTo(tailX_ + 7, box.bottom() - 1);
    tail.closeSubpath();
    p.drawPath(bubble.united(tail));
  }
  p.setPen(Qt::black);
  p.drawText(textRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
}

}  // namespace velmora::core
