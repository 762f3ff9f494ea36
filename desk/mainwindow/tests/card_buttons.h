#pragma once

#include "core/controls/speed_button.h"
#include "desk/mainwindow/frm_kdr1.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace velmora::desk::testing {

// The card's buttons lie side by side, none over another.
inline void expectCardButtonsApart(const Tfrm_kdr1& window, const char* when) {
  std::vector<std::pair<QString, QRect>> placed;
  for (const char* name : {"btn_print", "btn_vor", "btn_weiter", "btn_first", "btn_last", "btn_insert", "btn_edit"}) {
    const auto* button = window.findChild<core::TbnqSpeedButton*>(QLatin1String(name));
    if (!button->isVisible()) continue;
    placed.emplace_back(QLatin1String(name), QRect(button->mapTo(&window, QPoint(0, 0)), button->size()));
  }
  const QRect panel(window.move_left_panel->mapTo(&window, QPoint(0, 0)), window.move_left_panel->size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(panel.contains(placed[i].second)) << when << ": " << placed[i].first.toStdString();
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
          << when << ": " << placed[i].first.toStdString() << " over " << placed[j].first.toStdString();
  }
}

}  // namespace velmora::desk::testing
