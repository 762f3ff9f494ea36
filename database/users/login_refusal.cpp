#include "database/users/login_refusal.h"

#include "core/branding/system_types.h"
#include "platform/ui/translate.h"

namespace velmora::database {

QString loginRefusal(const core::TLoginInfo* found) {
  if (!found) return ui::translate("Der Benutzer ist unbekannt. Bitte auf Groß- und Kleinschreibung achten!");
  if (found->UserGroup == 1) return ui::translate("Das Benutzerprofil ist gesperrt. Zugriff verweigert.");
  if (!found->Logged) return ui::translate("Das eingegebene Kennwort ist ungültig.");
  return {};
}

}  // namespace velmora::database
