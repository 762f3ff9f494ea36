#include "core/agent/wizard_painter.h"

#include "core/agent/wizard_pose.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace velmora::core {

namespace {

const QColor kRobe(48, 72, 168);
const QColor kRobeDark(28, 40, 110);
const QColor kSkin(246, 214, 180);
const QColor kBeard(245, 245, 245);
const QColor kStar(255, 214, 64);
const QColor kStaff(128, 84, 40);
const QColor kOutline(30, 30, 50);

constexpr qreal kArmLength = 26.0;
const QPointF kLeftShoulder(48, 66);
const QPointF kRightShoulder(80, 66);

QPainterPath starPath(QPointF centre, qreal outer, qreal inner) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const qreal radius = (i % 2 == 0) ? outer : inner;
    const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
    const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  path.closeSubpath();
  return path;
}

// The hand's position for an arm raised by angle degrees; side -1 is the
// viewer's left, +1 the viewer's right.
QPointF handOf(QPointF shoulder, int angle, int side) {
  const qreal radians = qDegreesToRadians(static_cast<qreal>(angle));
  return {shoulder.x() + side * kArmLength * qSin(radians), shoulder.y() + kArmLength * qCos(radians)};
}

void paintStaff(QPainter& p, const WizardPose& pose, QPointF rightHand) {
  const QPointF top(rightHand.x() + 6, rightHand.y() - 34);
  const QPointF bottom(rightHand.x() + 2, rightHand.y() + 30);
  p.setPen(QPen(kStaff, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(top, bottom);
  if (pose.staffGlow) {
    QRadialGradient glow(top, 12);
    glow.setColorAt(0, QColor(255, 255, 200, 230));
    glow.setColorAt(1, QColor(255, 214, 64, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(top, 12, 12);
  }
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(120, 200, 255));
  p.drawEllipse(top, 4, 4);
}

void paintRobe(QPainter& p) {
  QPolygonF robe;
  robe << QPointF(46, 60) << QPointF(82, 60) << QPointF(100, 124) << QPointF(28, 124);
  QLinearGradient shade(28, 0, 100, 0);
  shade.setColorAt(0, kRobe);
  shade.setColorAt(1, kRobeDark);
  p.setPen(QPen(kOutline, 1.5));
  p.setBrush(shade);
  p.drawPolygon(robe);
  p.setPen(Qt::NoPen);
  p.setBrush(kStar);
  p.drawPath(starPath({52, 100}, 4, 1.8));
  p.drawPath(starPath({76, 112}, 3, 1.4));
  p.drawPath(starPath({70, 84}, 2.5, 1.1));
}

void paintArm(QPainter& p, QPointF shoulder, QPointF hand) {
  p.setPen(QPen(kRobeDark, 9, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(shoulder, hand);
  p.setPen(QPen(kOutline, 1));
  p.setBrush(kSkin);
  p.drawEllipse(hand, 4, 4);
}

void paintEyes(QPainter& p, const WizardPose& pose) {
  for (const qreal x : {58.0, 70.0}) {
    const QPointF centre(x, 46);
    if (pose.eyes == WizardEyes::Closed) {
      p.setPen(QPen(kOutline, 1.5));
      p.drawLine(QPointF(x - 3, 46), QPointF(x + 3, 46));
      continue;
    }
    const qreal radius = pose.eyes == WizardEyes::Wide ? 4.0 : 3.0;
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(x + pose.lookX * 0.8, 46 + pose.lookY * 0.8), 1.6, 1.6);
  }
}

void paintMouth(QPainter& p, WizardMouth mouth) {
  p.setPen(QPen(QColor(150, 40, 40), 1.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QRectF area(59, 50, 10, 7);
  switch (mouth) {
    case WizardMouth::Smile: p.drawArc(area, 200 * 16, 140 * 16); break;
    case WizardMouth::Frown: p.drawArc(area.translated(0, 5), 20 * 16, 140 * 16); break;
    case WizardMouth::Neutral: p.drawLine(QPointF(60, 55), QPointF(68, 55)); break;
    case WizardMouth::Open:
      p.setBrush(QColor(110, 20, 20));
      p.drawEllipse(QRectF(61, 52, 6, 5));
      break;
  }
}

void paintHead(QPainter& p, const WizardPose& pose) {
  p.setPen(QPen(kOutline, 1.5));
  p.setBrush(kSkin);
  p.drawEllipse(QPointF(64, 48), 13, 13);
  paintEyes(p, pose);
  paintMouth(p, pose.mouth);
  // The beard covers the chin and falls onto the robe.
  QPainterPath beard;
  beard.moveTo(52, 54);
  beard.quadTo(56, 60, 60, 58);
  beard.lineTo(68, 58);
  beard.quadTo(72, 60, 76, 54);
  beard.quadTo(74, 74, 64, 84);
  beard.quadTo(54, 74, 52, 54);
  p.setPen(QPen(QColor(190, 190, 190), 1));
  p.setBrush(kBeard);
  p.drawPath(beard);
  // The pointed hat with its brim and star.
  QPolygonF hat;
  hat << QPointF(46, 40) << QPointF(82, 40) << QPointF(72, 2);
  p.setPen(QPen(kOutline, 1.5));
  p.setBrush(kRobe);
  p.drawPolygon(hat);
  p.setBrush(kRobeDark);
  p.drawEllipse(QRectF(40, 36, 48, 8));
  p.setPen(Qt::NoPen);
  p.setBrush(kStar);
  p.drawPath(starPath({66, 24}, 5, 2.2));
}

void paintProp(QPainter& p, WizardProp prop, QPointF leftHand, QPointF rightHand) {
  const QPointF between = (leftHand + rightHand) / 2;
  p.setPen(QPen(kOutline, 1));
  switch (prop) {
    case WizardProp::None: return;
    case WizardProp::Book:
      p.setBrush(QColor(150, 40, 40));
      p.drawRect(QRectF(between.x() - 13, between.y() - 9, 26, 16));
      p.setPen(QPen(QColor(240, 230, 200), 1));
      p.drawLine(QPointF(between.x(), between.y() - 8), QPointF(between.x(), between.y() + 6));
      return;
    case WizardProp::Quill:
      p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(rightHand, rightHand + QPointF(8, -14));
      return;
    case WizardProp::Magnifier:
      p.setPen(QPen(kStaff, 3));
      p.drawLine(rightHand, rightHand + QPointF(-6, -6));
      p.setPen(QPen(kOutline, 2));
      p.setBrush(QColor(200, 230, 255, 160));
      p.drawEllipse(rightHand + QPointF(-10, -10), 6, 6);
      return;
  }
}

void paintSparkles(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kStar);
  for (const QPointF& at : {QPointF(22, 30), QPointF(108, 20), QPointF(16, 74), QPointF(114, 64), QPointF(92, 6)})
    p.drawPath(starPath(at, 4, 1.5));
}

}  // namespace

void paintWizard(QPainter& painter, const QSize& area, const WizardPose& pose) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(area.width() / qreal(kWizardSize.width()), area.height() / qreal(kWizardSize.height()));
  painter.translate(pose.bodyDx, pose.bodyDy);
  // Appearing and vanishing scale about the feet, so the figure grows out of the ground.
  const qreal scale = qBound(1, pose.scalePercent, 100) / 100.0;
  painter.translate(64, 124);
  painter.scale(scale, scale);
  painter.translate(-64, -124);

  const QPointF leftHand = handOf(kLeftShoulder, pose.leftArm, -1);
  const QPointF rightHand = handOf(kRightShoulder, pose.rightArm, +1);
  paintStaff(painter, pose, rightHand);
  paintRobe(painter);
  paintHead(painter, pose);
  paintArm(painter, kLeftShoulder, leftHand);
  paintArm(painter, kRightShoulder, rightHand);
  paintProp(painter, pose.prop, leftHand, rightHand);
  if (pose.sparkles) paintSparkles(painter);
  painter.restore();
}

}  // namespace velmora::core
