#include "desk/mainwindow/window_rules.h"

#include "desk/dialogs/placeholder_text.h"
#include "platform/ui/translate.h"

namespace velmora::desk {

int leftPanelWidth(int windowWidth, bool bigOrMiniDesktop) {
  if (bigOrMiniDesktop) return windowWidth - 8;
  return windowWidth <= 800 ? windowWidth - 400 : windowWidth - 450;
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
