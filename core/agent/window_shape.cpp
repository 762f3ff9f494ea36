#include "core/agent/window_shape.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace velmora::core {

QRegion paintedShape(const QSize& size, const std::function<void(QPainter&)>& paint) {
  QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  QPainter painter(&drawn);
  paint(painter);
  painter.end();
  return QRegion(QBitmap::fromImage(drawn.createAlphaMask(Qt::ThresholdAlphaDither)));
}

}  // namespace velmora::core
