#include "database/rights/withheld_controls.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace velmora::database {

namespace {

constexpr char kTagProperty[] = "tag";
constexpr char kGuardProperty[] = "velmoraWithheldGuard";

// Watches one widget and disables it again whenever it becomes enabled while
// its tag says withheld. It is a child of the widget, so it lives as long.
class WithheldWidgetGuard : public QObject {
 public:
  explicit WithheldWidgetGuard(QWidget* widget) : QObject(widget), widget_(widget) { widget->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::EnabledChange && widget_->isEnabled() && isWithheld(widget_))
      widget_->setEnabled(false);
    return false;
  }

 private:
  QWidget* widget_;
};

void guardOnce(QObject* component) {
  if (component->property(kGuardProperty).toBool()) return;
  component->setProperty(kGuardProperty, true);
  if (auto* widget = qobject_cast<QWidget*>(component)) {
    new WithheldWidgetGuard(widget);
  } else if (auto* action = qobject_cast<QAction*>(component)) {
    QObject::connect(action, &QAction::enabledChanged, action, [action](bool enabled) {
      if (enabled && isWithheld(action)) action->setEnabled(false);
    });
  }
}

void setEnabled(QObject* component, bool enabled) {
  if (auto* widget = qobject_cast<QWidget*>(component))
    widget->setEnabled(enabled);
  else if (auto* action = qobject_cast<QAction*>(component))
    action->setEnabled(enabled);
}

}  // namespace

bool isWithheld(const QObject* component) {
  return component && component->property(kTagProperty).toInt() == kRightWithheldTag;
}

bool applyRightOutcome(QObject* component, bool allowed) {
  if (!qobject_cast<QWidget*>(component) && !qobject_cast<QAction*>(component)) return false;
  component->setProperty(kTagProperty, allowed ? kRightGrantedTag : kRightWithheldTag);
  if (!allowed) guardOnce(component);
  setEnabled(component, allowed);
  return true;
}

void setEnabledUnlessWithheld(QObject* component, bool enabled) {
  if (!component) return;
  setEnabled(component, enabled && !isWithheld(component));
}

}  // namespace velmora::database
