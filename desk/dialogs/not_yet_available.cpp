#include "desk/dialogs/not_yet_available.h"

#include "platform/ui/translate.h"

#include <QAction>
#include <QWidget>

namespace velmora::desk {

QString notYetAvailableText() { return ui::translate("In dieser Version noch nicht verfügbar."); }

void setNotYetAvailableNotice(QObject* command, bool shown) {
  const QString notice = shown ? notYetAvailableText() : QString();
  if (auto* entry = qobject_cast<QAction*>(command)) {
    entry->setToolTip(notice);
    entry->setStatusTip(notice);
  } else if (auto* widget = qobject_cast<QWidget*>(command)) {
    widget->setToolTip(notice);
    widget->setStatusTip(notice);
  }
}

}  // namespace velmora::desk
