#include "core/controls/program_bitmaps.h"

#include "core/controls/drawn_art.h"

namespace velmora::core {

namespace {

struct BitmapResource {
  const char* name;
  QImage (*draw)();
};

constexpr BitmapResource kBitmaps[] = {
    {"SpeedBtn_Hot_left", detail::hotSkinLeft},   {"SpeedBtn_Hot_Body", detail::hotSkinBody},
    {"SpeedBtn_Hot_right", detail::hotSkinRight}, {"SpeedBtn_down_left", detail::downSkinLeft},
    {"SpeedBtn_down_Body", detail::downSkinBody}, {"SpeedBtn_down_right", detail::downSkinRight},
};

}  // namespace

QPixmap programBitmap(const QString& name) {
  for (const BitmapResource& bitmap : kBitmaps) {
    if (name.compare(QLatin1String(bitmap.name), Qt::CaseInsensitive) == 0) return QPixmap::fromImage(bitmap.draw());
  }
  return QPixmap();
}

}  // namespace velmora::core
