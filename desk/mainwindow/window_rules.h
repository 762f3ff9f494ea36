#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

// The main window's small calculations, apart from its widgets.
namespace velmora::desk {

// Width of the left panel: the window width - 8 when the big or the mini
// desktop is chosen, else - 400 up to 800 pixels and - 450 above.
int leftPanelWidth(int windowWidth, bool bigOrMiniDesktop);

// The narrowest window whose left panel (leftPanelWidth, small desktop)
// still holds the panel's content.
int minimumWindowWidth(int leftPanelMinimum);

// The window of a first start, when no placement is kept: 1280 x 800, or
// the available screen area when it is smaller, never below the minimum
// size, centred on the available area.
QRect firstStartGeometry(const QRect& available, const QSize& minimum);

// A kept placement on the screen as it is now: unchanged while its top
// edge lies within the available area and some of it is visible; otherwise
// moved (size kept) so that its top edge and its left part are on the area.
QRect placementOnScreen(const QRect& kept, const QRect& available);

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
