#include "desk/dialogs/qd_bubble.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/translate.h"

namespace velmora::desk {

namespace {
constexpr int kWidth = 280;
constexpr int kHeight = 110;
constexpr int kTail = 16;  // height of the tail
constexpr int kTextMargin = 16;
}  // namespace

BubbleShape::BubbleShape(bool tailUp, QWidget* parent) : QWidget(parent), tailUp_(tailUp) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BubbleShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body = tailUp_ ? QRectF(1, kTail, width() - 2, height() - kTail - 1)
                              : QRectF(1, 1, width() - 2, height() - kTail - 1);
  QPainterPath path;
  path.addRoundedRect(body, 10, 10);
  QPainterPath tail;
  if (tailUp_) {
    tail.moveTo(20, kTail + 1);
    tail.lineTo(8, 1);
    tail.lineTo(40, kTail + 1);
  } else {
    tail.moveTo(width() - 70, body.bottom() - 1);
    tail.lineTo(width() - 50, height() - 1);
    tail.lineTo(width() - 45, body.bottom() - 1);
  }
  path = path.united(tail);
  painter.setPen(QPen(QColor(0x80, 0x80, 0x60), 1));
  painter.setBrush(QColor(0xFF, 0xFF, 0xE1));
  painter.drawPath(path);
}

BubbleWindow::BubbleWindow(bool tailUp, const char* shapeName, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(kWidth, kHeight);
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
