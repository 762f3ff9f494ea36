#pragma once

#include <QString>

namespace velmora::core {
class TLoginInfo;
}

// Why a checked login is refused, in the words the login shows; empty when
// the user may log in. found is the result of TvelmUser::CheckLogin.
namespace velmora::database {

// nullptr: "Der Benutzer ist unbekannt. Bitte auf Groß- und Kleinschreibung
// achten!"; user group 1: "Das Benutzerprofil ist gesperrt. Zugriff
// verweigert."; not logged (wrong password, or the name matched more than
// one user): "Das eingegebene Kennwort ist ungültig.".
QString loginRefusal(const core::TLoginInfo* found);

}  // namespace velmora::database
