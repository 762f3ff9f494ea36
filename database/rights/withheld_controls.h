#pragma once

class QObject;

// The one rule for controls and menu items guarded by user rights: the
// dynamic property "tag" records the outcome of the rights (0 = granted,
// 3 = withheld), and a withheld control stays disabled whatever a form does.
//
// Forms enable and disable guarded controls for their own reasons only
// through setEnabledUnlessWithheld(). As a safety net, a control withheld by
// applyRightOutcome() also watches its own enabled state (QEvent::
// EnabledChange for widgets, enabledChanged for actions) and disables itself
// again when some code enables it while it is withheld.
namespace velmora::database {

inline constexpr int kRightGrantedTag = 0;
inline constexpr int kRightWithheldTag = 3;

// True when the object's "tag" is 3.
bool isWithheld(const QObject* component);

// Sets Enabled := allowed and "tag" := 0 or 3 on a QWidget or QAction and
// keeps a withheld one disabled from then on. Returns false for any other
// kind of object (nothing changes then).
bool applyRightOutcome(QObject* component, bool allowed);

// Enables or disables a QWidget or QAction, but never enables a withheld
// one. Every enabling rule of a form goes through here.
void setEnabledUnlessWithheld(QObject* component, bool enabled);

}  // namespace velmora::database
