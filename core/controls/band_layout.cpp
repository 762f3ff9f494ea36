#include "core/controls/band_layout.h"

#include <algorithm>

namespace velmora::core {

namespace {

// A wish wider than the bar is cut to it; only a minimum may be wider.
int usableWidth(const BandPlacement& band, int barWidth) {
  return std::max({std::min(band.width, barWidth), kBandGripWidth + band.minWidth, kBandGripWidth + 1});
}

}  // namespace

std::vector<BandGeometry> layOutBands(const std::vector<BandPlacement>& bands, int barWidth) {
  std::vector<BandGeometry> geometry(bands.size());
  int row = -1;
  int top = 0;
  int rowHeight = 0;
  int x = 0;
  std::size_t rowStart = 0;
  // Closes the row of bands [rowStart, end): the last one stretches, all get
  // the row's height.
  auto closeRow = [&](std::size_t end) {
    if (end == rowStart) return;
    QRect& last = geometry[end - 1].rect;
    last.setWidth(std::max(last.width(), barWidth - last.left()));
    for (std::size_t i = rowStart; i < end; ++i) geometry[i].rect.setHeight(rowHeight);
    top += rowHeight + kBandSpacing;
  };
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const int width = usableWidth(bands[i], barWidth);
    const bool newRow = i == 0 || bands[i].breakFlag || x + width > barWidth;
    if (newRow) {
      closeRow(i);
      rowStart = i;
      ++row;
      rowHeight = 0;
      x = 0;
    }
    rowHeight = std::max(rowHeight, bands[i].height);
    geometry[i].rect = QRect(x, top, width, 0);
    geometry[i].row = row;
    x += width + kBandSpacing;
  }
  closeRow(bands.size());
  return geometry;
}

int bandRowsHeight(const std::vector<BandGeometry>& geometry) {
  int bottom = 0;
  for (const BandGeometry& band : geometry) bottom = std::max(bottom, band.rect.bottom() + 1);
  return bottom;
}

BandDropTarget dropTargetAt(const std::vector<BandGeometry>& geometry, const QPoint& point) {
  for (std::size_t i = 0; i < geometry.size(); ++i) {
    const QRect& r = geometry[i].rect;
    if (point.y() < r.top() || point.y() > r.bottom() + kBandSpacing) continue;
    const bool lastOfRow = i + 1 == geometry.size() || geometry[i + 1].row != geometry[i].row;
    if (point.x() > r.right() && !lastOfRow) continue;
    if (point.x() < r.left()) continue;
    return {static_cast<int>(i), point.x() >= r.center().x()};
  }
  return {};
}

}  // namespace velmora::core
