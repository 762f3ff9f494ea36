#include "desk/mainwindow/window_rules.h"

#include <algorithm>

#include "desk/dialogs/placeholder_text.h"
#include "platform/ui/translate.h"

namespace velmora::desk {

int leftPanelWidth(int windowWidth, bool bigOrMiniDesktop) {
  if (bigOrMiniDesktop) return windowWidth - 8;
  return windowWidth <= 800 ? windowWidth - 400 : windowWidth - 450;
}

int minimumWindowWidth(int leftPanelMinimum) {
  // Up to 800 pixels the panel gets the width - 400, above it the width - 450.
  return leftPanelMinimum <= 400 ? leftPanelMinimum + 400 : leftPanelMinimum + 450;
}

QRect firstStartGeometry(const QRect& available, const QSize& minimum) {
  const QSize size = QSize(1280, 800).boundedTo(available.size()).expandedTo(minimum);
  QRect placed(QPoint(0, 0), size);
  placed.moveCenter(available.center());
  // A window larger than the screen keeps its title bar on it.
  placed.moveTop(std::max(placed.top(), available.top()));
  placed.moveLeft(std::max(placed.left(), available.left()));
  return placed;
}

QRect placementOnScreen(const QRect& kept, const QRect& available) {
  // What must stay on the area: the top edge (the title bar sits on it) and
  // this much of the width.
  constexpr int kGrip = 100;
  const auto within = [](int value, int low, int high) { return std::max(low, std::min(value, std::max(low, high))); };
  QRect placed = kept;
  placed.moveTop(within(kept.top(), available.top(), available.bottom() - kGrip / 2));
  placed.moveLeft(within(kept.left(), available.left() + kGrip - kept.width(), available.right() - kGrip));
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
