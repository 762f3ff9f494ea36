#include "database/session/concurrent_change.h"

#include "database/session/system_data.h"
#include "platform/ui/message_service.h"

namespace velmora::database {

QString concurrentChangeMessage() {
  return QStringLiteral(
      "Ein anderer Benutzer hat soeben den aktuellen Datensatz geändert. Um einen Konflikt zu vermeiden wird der "
      "aktuelle Vorgang abgebrochen und die Daten neu vom Server angefordert. Bitte wiederholen Sie den Vorgang "
      "nachdem die Datenbank aktualisiert wurde. Klicken Sie auf [Ok].");
}

void answerConcurrentChange() {
  ui::messageDlg(concurrentChangeMessage(), ui::MessageKind::Warning, ui::Button::Ok);
  if (TSYSTEMDATA* session = SYSTEMDATA()) session->RefreshDatabases();
}

}  // namespace velmora::database
