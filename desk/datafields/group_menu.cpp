#include "desk/datafields/group_menu.h"

#include "database/datafields/sql_datenfelder.h"

#include <QMenu>

namespace velmora::desk {

bool FillGroupMenu(QMenu& menu, database::TSQLDatenfelder& sql, const std::function<void(const QString&)>& onClick) {
  menu.clear();
  const QStringList groups = sql.GetGroupNames().value_or(QStringList());
  for (const QString& group : groups) {
    QAction* entry = menu.addAction(group);
    QObject::connect(entry, &QAction::triggered, &menu, [onClick, group] {
      if (onClick) onClick(group);
    });
  }
  menu.setEnabled(!groups.isEmpty());
  return !groups.isEmpty();
}

}  // namespace velmora::desk
