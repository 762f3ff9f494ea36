/*
 * Registers a hook that adds the page to a main window and a menu command that starts a new
 * relationship there. Both go through attachRelationshipPage, so whichever runs first creates the
 * page and the other finds it.
 */
#include "desk/relationships/relationships_module.h"

#include "database/datamodule/data_module.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_attachments.h"
#include "desk/relationships/relationship_page.h"

namespace velmora::desk {

RelationshipPage* attachRelationshipPage(Tfrm_kdr1& window) {
  if (RelationshipPage* existing = relationshipPageOf(window)) return existing;
  database::TDATA* data = database::DATA();
  // The tab widget becomes the page's parent and frees it; callers must not delete it.
  return data ? new RelationshipPage(window, *data) : nullptr;
}

void registerRelationshipsModule() {
  registerMainWindowAttachment([](Tfrm_kdr1& window) { attachRelationshipPage(window); });
  // "Neue Beziehungen hinzufügen...": the page's "Neu...".
  registerMainWindowCommand(QStringLiteral("Beziehung1"), [](Tfrm_kdr1& window) {
    if (RelationshipPage* page = attachRelationshipPage(window)) page->Button5Click();
  });
}

}  // namespace velmora::desk
