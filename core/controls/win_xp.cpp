#include "core/controls/win_xp.h"

#include <QWidget>

namespace velmora::core {

namespace {

QWidget* checkedForm(QWidget* owner) {
  if (owner == nullptr || !owner->isWindow()) throw ControlPlacementError("Control parent must be a form!");
  if (owner->findChild<TWinXP*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
    throw ControlPlacementError("Only one instance of TWinXP allowed on form");
  }
  return owner;
}

}  // namespace

TWinXP::TWinXP(QWidget* owner) : QObject(checkedForm(owner)) {}

}  // namespace velmora::core
