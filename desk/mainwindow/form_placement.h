#pragma once

#include "desk/mainwindow/window_rules.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

// A window's placement kept in the registry: under a key, the string values
// "Left" and "Top" (the top-left corner of the window's frame, as the window
// manager places it), "Width" and "Height" (the size of the window inside
// the frame) and "Maximized" ("1" or "0"); of a maximised window the
// corner and size it had before it was maximised.
//
// On X11 a window's frame is known only once the window manager has framed
// the shown window. So the placement is applied while the window is not
// shown yet, as a frame position with an inner size (Qt's move() and
// resize()), which the window manager keeps as given; and the placement
// to keep is read from the window that is framed by then.
namespace velmora::desk {

class FormPlacement : public QObject {
 public:
  explicit FormPlacement(QWidget& window);

  static std::optional<WindowPlacement> read(const QString& key);
  // Puts the window, which is not shown yet, where the placement says.
  void apply(const WindowPlacement& placement);
  // The window's placement now.
  WindowPlacement current() const;
  void write(const QString& key) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  // Where the window goes back to when it is made normal: as applied, and
  // as it was when it was last maximised (or minimised) from normal.
  WindowPlacement normal_;
};

}  // namespace velmora::desk
