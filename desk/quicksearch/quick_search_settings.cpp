/*
 * Keeps the tolerant-search switch and the grid layouts in the registry under two separate keys.
 * Reading and writing treat trouble differently: the read functions turn a missing or unreadable
 * value into a default, off or no layout, while the write functions throw, so a caller learns that
 * nothing was kept.
 */
#include "desk/quicksearch/quick_search_settings.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

namespace velmora::desk {

namespace {

const QString kSearchmode = QStringLiteral("Searchmode");

// Grid layouts are kept as their layout text, one string value per grid.
QString gridLayoutKey() { return QStringLiteral("\\Software\\korrand\\velm4\\GridLayouts"); }

}  // namespace

QString quickSearchKey() { return QStringLiteral("\\Software\\korrand\\velm4\\QuickSearch"); }

bool readTolerantSearch() {
  try {
    registry::Registry reg;
    if (!reg.OpenKeyReadOnly(quickSearchKey()) || !reg.ValueExists(kSearchmode)) return false;
    // Any other number, such as 2, reads as off.
    return reg.ReadInteger(kSearchmode) == 1;
  } catch (const registry::RegistryError&) {
    return false;
  }
}

void writeTolerantSearch(bool on) {
  registry::Registry reg;
  // The key is created when missing. OpenKey reports failure by its result, which is turned into
  // an exception here so that it is not lost.
  if (!reg.OpenKey(quickSearchKey(), true))
    throw registry::RegistryError(registry::RegistryError::Kind::KeyNotFound, quickSearchKey());
  reg.WriteString(QString(), kSearchmode);
  // Off is stored as 0; the value is not removed.
  reg.WriteInteger(kSearchmode, on ? 1 : 0);
}

std::optional<grid::GridLayout> readStoredGridLayout(const QString& name) {
  try {
    registry::Registry reg;
    // A grid without a stored layout is an ordinary case and is answered without an exception.
    if (!reg.OpenKeyReadOnly(gridLayoutKey()) || !reg.ValueExists(name)) return std::nullopt;
    return grid::parseGridLayout(reg.ReadString(name));
  } catch (const registry::RegistryError&) {
    return std::nullopt;
  }
}

void writeStoredGridLayout(const QString& name, const grid::GridLayout& layout) {
  registry::Registry reg;
  if (!reg.OpenKey(gridLayoutKey(), true))
    throw registry::RegistryError(registry::RegistryError::Kind::KeyNotFound, gridLayoutKey());
  reg.WriteString(name, grid::writeGridLayout(layout));
}

}  // namespace velmora::desk
