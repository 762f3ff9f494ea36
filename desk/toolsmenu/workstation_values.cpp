/*
 * Stores and reads string values in the registry under a key that ends in a user's display name.
 * The overloads without a user name ask the session for it and pass it on, and an empty name ends
 * the call before the registry is touched. Standard exceptions are caught here and become false or
 * an empty string.
 */
#include "desk/toolsmenu/workstation_values.h"

#include "database/session/system_data.h"
#include "database/users/velm_user.h"
#include "platform/registry/registry.h"

namespace velmora::desk {

namespace {

QString loggedInUser() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session == nullptr) return QString();
  // A name made only of blanks becomes empty here and so counts as no user.
  return session->GetUserName(session->UserManager().User()).trimmed();
}

}  // namespace

QString workstationValuesKey(const QString& userDisplayName) {
  return QStringLiteral("Software\\korrand\\velm4\\Workstation\\") + userDisplayName;
}

bool WriteWorkstationValue(const QString& userDisplayName, const QString& Name, const QString& Value) {
  if (userDisplayName.isEmpty() || Name.isEmpty()) return false;
  try {
    registry::Registry reg;
    if (!reg.OpenKey(workstationValuesKey(userDisplayName), true)) return false;
    reg.WriteString(Name, Value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

QString ReadWorkstationValue(const QString& userDisplayName, const QString& Name) {
  if (userDisplayName.isEmpty()) return QString();
  try {
    registry::Registry reg;
    if (!reg.OpenKeyReadOnly(workstationValuesKey(userDisplayName))) return QString();
    return reg.ReadString(Name);
  } catch (const std::exception&) {
    return QString();
  }
}

bool WriteWorkstationValue(const QString& Name, const QString& Value) {
  return WriteWorkstationValue(loggedInUser(), Name, Value);
}

// Value is overwritten in every case, so its earlier content does not survive a failed read.
void ReadWorkstationValue(const QString& Name, QString& Value) { Value = ReadWorkstationValue(loggedInUser(), Name); }

}  // namespace velmora::desk
