/*
 * Opens the folder editor over the session's hierarchy service and blocks until it closes; without
 * the service it logs the lack, shows an error box and opens nothing.
 */
#include "desk/templatefolders/template_folders.h"

#include "core/log/velmconsole.h"
#include "desk/hierarchy/hry_scheme.h"
#include "desk/templatefolders/qv_hrystructur.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QApplication>

namespace velmora::desk {

void ShowTemplateFolders(QWidget* Parent) {
  THryScheme* scheme = GetHryService();
  if (scheme == nullptr) {
    core::ConsoleLog(QStringLiteral("ShowTemplateFolders: kein Dienst HRY."), 1);
    ui::messageBox(ui::MessageKind::Error, QString(),
                   ui::translate("Die Ordnerstruktur der Briefvorlagen steht nicht zur Verfügung."), ui::Button::Ok);
    return;
  }
  // The form lives on the stack, so it is destroyed once exec() has returned.
  Tqv_hrystructur form(scheme, Parent != nullptr ? Parent : QApplication::activeWindow());
  form.exec();
}

}  // namespace velmora::desk
