#pragma once

#include <QString>

class QObject;

// The notice of a command whose work a later part of the program brings:
// the command stays visible but disabled and says so in its tool tip and
// status tip.
namespace velmora::desk {

QString notYetAvailableText();

// Sets (shown) or clears the notice of a menu entry (QAction) or a control
// (QWidget); other objects are left alone.
void setNotYetAvailableNotice(QObject* command, bool shown);

}  // namespace velmora::desk
