#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The layout file of a desktop scheme: the bands of the card's band bar in
// order, each with its image index (the group index when it was written),
// break flag, width and the caption of the group it showed. A UTF-8 text:
//
//   [Velmora-Desktop]
//   Version=1
//   Band=<image index>;<break 0 or 1>;<width>;<group caption>
//
// one Band line per band; the caption is the rest of the line. Lines of
// other keys are ignored, so that later versions may add some. Pure: text
// in, bands or an error out.
namespace velmora::desk {

struct LayoutBand {
  int imageIndex = -1;
  bool breakFlag = false;
  int width = 0;
  QString group;

  friend bool operator==(const LayoutBand&, const LayoutBand&) = default;
};

struct LayoutReadResult {
  std::optional<std::vector<LayoutBand>> bands;
  QString error;  // set when bands is empty: why the text is no layout
};

LayoutReadResult readLayout(const QByteArray& text);
QByteArray writeLayout(const std::vector<LayoutBand>& bands);

}  // namespace velmora::desk
