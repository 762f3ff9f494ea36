#pragma once

#include <QString>

// Per-user view settings of this workstation: string values under
// "Software\korrand\velm4\Workstation\" and the logged-in user's display
// name in the current user's registry. Neither call ever raises.
namespace velmora::desk {

// The key of a user's values.
QString workstationValuesKey(const QString& userDisplayName);

// Opens (creating when missing) the key of the user and writes the value;
// false on any error or without a logged-in user.
bool WriteWorkstationValue(const QString& Name, const QString& Value);
bool WriteWorkstationValue(const QString& userDisplayName, const QString& Name, const QString& Value);

// The value; empty when the key or the value is missing, or on any error.
void ReadWorkstationValue(const QString& Name, QString& Value);
QString ReadWorkstationValue(const QString& userDisplayName, const QString& Name);

}  // namespace velmora::desk
