#include "desk/dialogs/qd_bubble.h"

#include "platform/ui/translate.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velmora::desk {

namespace {
constexpr int kTail = 16;  // height of the tail
constexpr int kTextMargin = 16;
}  // namespace

QPainterPath BubbleWindow::outline(bool tailUp) {
  const QSize size = BubbleWindow::kSize;
  const QRectF body = tailUp ? QRectF(1, kTail, size.width() - 2, size.height() - kTail - 1)
                             : QRectF(1, 1, size.width() - 2, size.height() - kTail - 1);
  QPainterPath path;
  path.addRoundedRect(body, 10, 10);
  QPainterPath tail;
  const QPointF tip = tailTip(tailUp);
  if (tailUp) {
    tail.moveTo(20, kTail + 1);
    tail.lineTo(tip);
    tail.lineTo(40, kTail + 1);
  } else {
    tail.moveTo(size.width() - 70, body.bottom() - 1);
    tail.lineTo(tip);
    tail.lineTo(size.width() - 45, body.bottom() - 1);
  }
  return path.united(tail);
}

QPoint BubbleWindow::tailTip(bool tailUp) {
  return tailUp ? QPoint(8, 1) : QPoint(kSize.width() - 50, kSize.height() - 1);
}

BubbleShape::BubbleShape(bool tailUp, QWidget* parent) : QWidget(parent), tailUp_(tailUp) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BubbleShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x80, 0x80, 0x60), 1));
  painter.setBrush(QColor(0xFF, 0xFF, 0xE1));
  painter.drawPath(BubbleWindow::outline(tailUp_));
}

BubbleWindow::BubbleWindow(bool tailUp, const char* shapeName, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // The window takes the bubble's outline as its shape: outside it nothing
  // is drawn, so no corners show on a desktop without a compositor (where a
  // translucent window shows its transparent parts black).
  setFixedSize(kSize);
  setMask(QRegion(outline(tailUp).toFillPolygon().toPolygon()));
  auto* shape = new BubbleShape(tailUp, this);
  shape->setObjectName(QLatin1String(shapeName));
  shape->setGeometry(rect());
  titel = new QLabel(ui::translate("Wichtige Information"), this);
  titel->setObjectName(QStringLiteral("titel"));
  QFont bold = titel->font();
  bold.setBold(true);
  titel->setFont(bold);
  msg = new QLabel(ui::translate("Wichtige Information"), this);
  msg->setObjectName(QStringLiteral("msg"));
  msg->setWordWrap(true);
  msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placeTexts(tailUp ? 30 : 19, tailUp ? 47 : 37);
}

void BubbleWindow::placeTexts(int titleTop, int messageTop) {
  const int textWidth = width() - 2 * kTextMargin;
  titel->setGeometry(kTextMargin, titleTop, textWidth, messageTop - titleTop);
  msg->setGeometry(kTextMargin, messageTop, textWidth, height() - messageTop - kTextMargin / 2);
}

void BubbleWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  accept();
}

Tqd_bubble::Tqd_bubble(QWidget* parent) : BubbleWindow(false, "frm_btm", parent) {
  setObjectName(QStringLiteral("qd_bubble"));
  frm_btm = findChild<BubbleShape*>(QStringLiteral("frm_btm"));
}

Tqd_bubble2::Tqd_bubble2(QWidget* parent) : BubbleWindow(true, "frm_top", parent) {
  setObjectName(QStringLiteral("qd_bubble2"));
  frm_top = findChild<BubbleShape*>(QStringLiteral("frm_top"));
}

}  // namespace velmora::desk
