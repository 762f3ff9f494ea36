#pragma once

#include "core/controls/speed_button_layout.h"

#include <QPixmap>

// The glyph of a speed button: one bitmap holding up to four images side by
// side, for the states up, disabled, down and exclusive.
namespace velmora::core {

// The number of images a newly assigned glyph holds: its width divided by
// its height when that divides evenly and gives 1 to 4, else 1.
int glyphCountOf(const QPixmap& glyph);

// The image shown in the state. A state without an image of its own shows
// the up image; a glyph without a disabled image is shown greyed when
// disabled. A glyph without an alpha channel is transparent where it has
// the colour of its bottom-left pixel.
QPixmap glyphForState(const QPixmap& glyph, int numGlyphs, TButtonState state);

}  // namespace velmora::core
