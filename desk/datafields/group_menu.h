#pragma once

#include <QString>

#include <functional>

class QMenu;

namespace velmora::database {
class TSQLDatenfelder;
}

namespace velmora::desk {

// Empties the menu and adds one entry per data-field group that runs the
// handler with the group's name; the menu is enabled exactly when there is a
// group (the result).
bool FillGroupMenu(QMenu& menu, database::TSQLDatenfelder& sql, const std::function<void(const QString&)>& onClick);

}  // namespace velmora::desk
