#pragma once

#include <QRegion>
#include <QSize>

#include <functional>

class QPainter;

// The assistant's windows are drawn on a transparent ground. Only a
// compositing window manager shows that ground as transparent; others show
// it black. So each window also takes the shape of what it draws: the
// pixels that painting leaves at least half opaque.
namespace velmora::core {

QRegion paintedShape(const QSize& size, const std::function<void(QPainter&)>& paint);

}  // namespace velmora::core
