#include "desk/mainwindow/form_placement.h"

#include "platform/registry/registry.h"

#include <QEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace velmora::desk {

namespace {

constexpr Qt::WindowStates kNotNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

}  // namespace

FormPlacement::FormPlacement(QWidget& window) : QObject(&window), window_(window) {
  normal_ = {window.pos(), window.size(), false};
  window.installEventFilter(this);
}

std::optional<WindowPlacement> FormPlacement::read(const QString& key) {
  registry::Registry reg;
  if (!reg.OpenKeyReadOnly(key)) return std::nullopt;
  for (const char* name : {"Left", "Top", "Width", "Height"})
    if (!reg.ValueExists(QLatin1String(name))) return std::nullopt;
  const auto number = [&reg](const char* name) { return reg.ReadString(QLatin1String(name)).toInt(); };
  const WindowPlacement kept{{number("Left"), number("Top")},
                             {number("Width"), number("Height")},
                             reg.ValueExists(QStringLiteral("Maximized")) && number("Maximized") == 1};
  if (kept.size.width() <= 0 || kept.size.height() <= 0) return std::nullopt;
  return kept;
}

void FormPlacement::apply(const WindowPlacement& placement) {
  window_.resize(placement.size);
  window_.move(placement.framePosition);
  const Qt::WindowStates state = window_.windowState() & ~kNotNormal;
  window_.setWindowState(placement.maximized ? state | Qt::WindowMaximized : state);
  normal_ = {placement.framePosition, placement.size, false};
}

WindowPlacement FormPlacement::current() const {
  if ((window_.windowState() & kNotNormal) == 0) return {window_.pos(), window_.size(), false};
  WindowPlacement placement = normal_;
  placement.maximized = window_.isMaximized();
  return placement;
}

void FormPlacement::write(const QString& key) const {
  registry::Registry reg;
  if (!reg.OpenKey(key, true)) return;
  const WindowPlacement placement = current();
  reg.WriteString(QStringLiteral("Left"), QString::number(placement.framePosition.x()));
  reg.WriteString(QStringLiteral("Top"), QString::number(placement.framePosition.y()));
  reg.WriteString(QStringLiteral("Width"), QString::number(placement.size.width()));
  reg.WriteString(QStringLiteral("Height"), QString::number(placement.size.height()));
  reg.WriteString(QStringLiteral("Maximized"), placement.maximized ? QStringLiteral("1") : QStringLiteral("0"));
}

// A shown window leaving its normal state still has its normal place and
// size: they are what it gets back.
bool FormPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::WindowStateChange && window_.isVisible()) {
    const auto* change = static_cast<const QWindowStateChangeEvent*>(event);
    if ((change->oldState() & kNotNormal) == 0 && (window_.windowState() & kNotNormal) != 0)
      normal_ = {window_.pos(), window_.size(), false};
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora::desk
