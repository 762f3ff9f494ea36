#pragma once

#include <QSize>

#include <optional>

// The start-up's check of the screen size.
namespace velmora::core {

// Less than 800 pixels wide and at the same time less than 600 high.
bool screenTooSmall(const QSize& size);

// The primary screen's size; nothing offscreen or without a screen, where
// the check does not apply.
std::optional<QSize> primaryScreenSize();

}  // namespace velmora::core
