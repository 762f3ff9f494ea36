#pragma once

class QWidget;

// A window manager draws a window's title in its title bar, in its own
// (mostly bold) font, with the application's display name after it, beside
// the window's icon and its buttons; a window narrower than that shows the
// title cut ("Neuen Mandante...ellen").
namespace velmora::ui {

// The width the window's title bar needs to show its title whole.
int titleBarWidth(const QWidget& window);

// Makes the window at least that wide.
void widenForTitle(QWidget& window);

}  // namespace velmora::ui
