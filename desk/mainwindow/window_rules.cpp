#include "desk/mainwindow/window_rules.h"

#include "desk/dialogs/placeholder_text.h"
#include "platform/ui/translate.h"

#include <algorithm>

namespace velmora::desk {

int leftPanelWidth(int windowWidth, bool bigOrMiniDesktop) {
  if (bigOrMiniDesktop) return windowWidth - 8;
  return windowWidth <= 800 ? windowWidth - 400 : windowWidth - 450;
}

int minimumWindowWidth(int leftPanelMinimum) {
  // Up to 800 pixels the panel gets the width - 400, above it the width - 450.
  return leftPanelMinimum <= 400 ? leftPanelMinimum + 400 : leftPanelMinimum + 450;
}

WindowPlacement firstStartPlacement(const QRect& available, const QSize& minimum) {
  constexpr QSize kStartSize(1280, 800);
  // The most a window manager's title bar and borders take.
  constexpr int kFrameRoom = 48;
  const QSize room = available.size() - QSize(kFrameRoom, kFrameRoom);
  if (kStartSize.width() > room.width() || kStartSize.height() > room.height()) {
    const bool minimumFits = minimum.width() <= room.width() && minimum.height() <= room.height();
    return {available.topLeft(), room.expandedTo(minimum), minimumFits};
  }
  const QSize size = kStartSize.expandedTo(minimum).boundedTo(room);
  const QPoint centred(available.left() + (available.width() - size.width() - kFrameRoom) / 2,
                       available.top() + (available.height() - size.height() - kFrameRoom) / 2);
  return {centred, size, false};
}

WindowPlacement placementOnScreen(const WindowPlacement& kept, const QRect& available) {
  // What must stay on the area: the top edge (the title bar sits on it) and
  // this much of the width.
  constexpr int kGrip = 100;
  const auto within = [](int value, int low, int high) { return std::max(low, std::min(value, std::max(low, high))); };
  WindowPlacement placed = kept;
  placed.framePosition.setY(within(kept.framePosition.y(), available.top(), available.bottom() - kGrip / 2));
  placed.framePosition.setX(
      within(kept.framePosition.x(), available.left() + kGrip - kept.size.width(), available.right() - kGrip));
  return placed;
}

QPoint quickBarPopupPosition(const QuickBarGeometry& g) {
  const int shift = g.scrollPosition <= 0 ? 0 : g.scrollPosition - 29;
  return {g.windowTopLeft.x() + g.buttonTopLeft.x() - shift,
          g.panelTop + g.windowTopLeft.y() + g.buttonTopLeft.y() + g.buttonHeight + 22};
}

AddressCountStatus addressCountStatus(int cardRows, int searchRows, bool searchResultActive) {
  // Equal counts mean the search result is the whole table: it ends.
  if (searchRows == cardRows) searchResultActive = false;
  if (searchResultActive)
    return {fillPlaceholders(ui::translate("%d Adressen von %d aktiv"),
                             {QString::number(searchRows), QString::number(cardRows)}),
            true};
  return {fillPlaceholders(ui::translate("%d Adressen ingesamt"), {QString::number(cardRows)}), false};
}

QString appointmentCountText(int lastCount) {
  if (lastCount == -1) return {};
  return QStringLiteral("Anzahl (%1)").arg(lastCount);
}

QString workstationKey(const QString& userName) {
  const QString base = QStringLiteral("Software\\korrand\\velm1\\Workstation\\");
  return base + (userName.isEmpty() ? QStringLiteral("Common") : userName);
}

}  // namespace velmora::desk
