#include "core/subsystem/screen_check.h"

#include <QGuiApplication>
#include <QScreen>

namespace velmora::core {

bool screenTooSmall(const QSize& size) { return size.width() < 800 && size.height() < 600; }

std::optional<QSize> primaryScreenSize() {
  if (qGuiApp == nullptr || QGuiApplication::platformName() == QLatin1String("offscreen")) return std::nullopt;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  return screen->size();
}

}  // namespace velmora::core
