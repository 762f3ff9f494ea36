#pragma once

#include "platform/grid/layout/grid_layout.h"

#include <QString>

#include <optional>

// The settings of the quick address search in the current user's registry:
// the tolerant search switch and the layouts of its two grids.
namespace velmora::desk {

// "Software\korrand\velm4\QuickSearch", value "Searchmode" (double word,
// 1 = tolerant search on).
QString quickSearchKey();

// True only for a "Searchmode" double word of 1; missing, of another type or
// unreadable reads as off.
bool readTolerantSearch();
// Creates the key with its default value "Searchmode" and writes the
// switch. Registry errors pass through as registry::RegistryError.
void writeTolerantSearch(bool on);

// A grid's layout as kept under its name, when one is kept and readable.
std::optional<grid::GridLayout> readStoredGridLayout(const QString& name);
// Keeps the layout under the name; registry errors pass through.
void writeStoredGridLayout(const QString& name, const grid::GridLayout& layout);

}  // namespace velmora::desk
