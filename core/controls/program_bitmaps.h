#pragma once

#include <QPixmap>
#include <QString>

// The bitmaps the program carries with itself, by resource name (the speed
// buttons' skins "SpeedBtn_Hot_left" ... "SpeedBtn_down_right"). Names are
// compared ignoring case; an unknown name gives a null pixmap.
namespace velmora::core {

QPixmap programBitmap(const QString& name);

}  // namespace velmora::core
