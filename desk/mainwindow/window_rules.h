#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The main window's small calculations, apart from its widgets.
namespace velmora::desk {

// Width of the left panel: the window width - 8 when the big or the mini
// desktop is chosen, else - 400 up to 800 pixels and - 450 above.
int leftPanelWidth(int windowWidth, bool bigOrMiniDesktop);

// The narrowest window whose left panel (leftPanelWidth, small desktop)
// still holds the panel's content.
int minimumWindowWidth(int leftPanelMinimum);

// Where a window is put: the top-left corner of its frame (the window
// manager's title bar and borders, what the window manager places), the
// size of the window inside the frame, and whether it is maximised (the
// corner and size then are those it gets back when it is made normal).
struct WindowPlacement {
  QPoint framePosition;
  QSize size;
  bool maximized = false;
  bool operator==(const WindowPlacement&) const = default;
};

// The window of a first start, when no placement is kept: 1280 x 800 (never
// below the minimum size) centred on the available area with room for a
// frame around it. Where the area has not that room, the window gets the
// area less the frame's room (never below the minimum) at the area's
// top-left corner, maximised when its minimum size fits.
WindowPlacement firstStartPlacement(const QRect& available, const QSize& minimum);

// A kept placement on the screen as it is now: unchanged while the frame's
// top edge (the title bar) lies within the available area and some of the
// window is visible; otherwise moved (size kept) so that the top edge and
// the window's left part are on the area.
WindowPlacement placementOnScreen(const WindowPlacement& kept, const QRect& available);

// Where a quick-bar popup opens: under its button, shifted left by the quick
// bar's scroll position - 29 (nothing for a position of 0 or less).
struct QuickBarGeometry {
  QPoint windowTopLeft;
  int panelTop = 0;  // PanelQuickBar1
  QPoint buttonTopLeft;
  int buttonHeight = 0;
  int scrollPosition = 0;
};
QPoint quickBarPopupPosition(const QuickBarGeometry& geometry);

// Panel 0 of the status bar. With the search result active and fewer
// search rows than card rows: "%d Adressen von %d aktiv"; otherwise
// "%d Adressen ingesamt", and equal counts end the search result.
struct AddressCountStatus {
  QString text;
  bool searchResultActive;
};
AddressCountStatus addressCountStatus(int cardRows, int searchRows, bool searchResultActive);

// The label trm_label_count: "Anzahl (n)", empty for a count of -1.
QString appointmentCountText(int lastCount);

// The registry key of the window placement for a user.
QString workstationKey(const QString& userName);

}  // namespace velmora::desk
