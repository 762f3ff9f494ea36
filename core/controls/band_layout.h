#pragma once

#include <QRect>

#include <vector>

// Where the bands of a band bar go: pure geometry, no widgets.
//
// Bands are laid out in order, left to right in rows. A band with the break
// flag starts a new row, and so does a band that no longer fits beside the
// bands before it in the row (it wraps without taking the flag). The last
// band of a row takes the rest of the row's width; no band is wider than
// the bar unless its minimum width is. A row is as high as its
// highest band; every band of a row gets the row's height.
namespace velmora::core {

// The grip on the left of every band, by which the user drags it.
inline constexpr int kBandGripWidth = 10;
// Space between two rows and between two bands of a row.
inline constexpr int kBandSpacing = 2;

struct BandPlacement {
  int width = 0;     // wished width, grip included
  int height = 0;    // height of its content
  int minWidth = 0;  // of its content; 0 = none
  bool breakFlag = false;
};

struct BandGeometry {
  QRect rect;  // grip and content
  int row = 0;
};

std::vector<BandGeometry> layOutBands(const std::vector<BandPlacement>& bands, int barWidth);

// The height all rows take, spacing included; 0 without bands.
int bandRowsHeight(const std::vector<BandGeometry>& geometry);

// The band a drop at point lands next to: its index and whether the point
// lies on its right half. -1 when the point is below the last row (the
// dropped band starts a row of its own at the end).
struct BandDropTarget {
  int band = -1;
  bool after = false;
};
BandDropTarget dropTargetAt(const std::vector<BandGeometry>& geometry, const QPoint& point);

}  // namespace velmora::core
