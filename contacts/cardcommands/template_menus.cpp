/*
 * Fills the main window's template menus from the database. For each planned menu the code finds
 * or creates the QMenu, empties it and lets TMenuHry add the entries with the plan's images and
 * click handlers. A click looks up the data module and passes the template's id and caption to
 * SendTemplate with the menu's kind of send. Filling can be repeated, since each run starts from
 * an empty menu.
 */
#include "contacts/cardcommands/template_menus.h"

#include "contacts/processmenu/menu_hry.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/cardcommands/template_sends.h"
#include "desk/dialogs/not_yet_available.h"
#include "desk/mainwindow/frm_kdr1.h"

#include <QAction>
#include <QMenu>

#include <exception>

namespace velmora::contacts {

namespace {

using desk::TemplateSend;

// Handed to TMenuHry as a function; it yields null while there is no session.
db::Transaction* workTransaction() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  return session ? session->IBOTransaction() : nullptr;
}

// The handler captures only the kind and asks for the data module at each click, so it keeps no
// pointer that could go stale; without a data module the click does nothing.
std::function<void(int, const QString&)> sendOf(TemplateSend kind) {
  return [kind](int templateId, const QString& caption) {
    if (database::TDATA* data = database::DATA()) desk::SendTemplate(*data, kind, templateId, caption);
  };
}

// An empty standard handler marks a menu whose entries have to wait.
struct TemplateMenu {
  const char* name;
  int folderImage, standardImage, otherImage;
  std::function<void(int, const QString&)> standard, free;
};

// Template entries that wait for their part: visible, disabled, with the
// notice; folders stay open to browse.
void markWaiting(QMenu& menu) {
  for (QAction* entry : menu.actions()) {
    if (entry->menu() != nullptr) {
      markWaiting(*entry->menu());
      continue;
    }
    entry->setEnabled(false);
    desk::setNotYetAvailableNotice(entry, true);
  }
}

void fill(QMenu& menu, const TemplateMenu& plan) {
  menu.clear();
  TMenuHry templates(&workTransaction);
  templates.Menu = &menu;
  templates.LanguageCode = database::TSYSTEMDATA::GetLanguageScheme();
  templates.FolderImage = plan.folderImage;
  templates.NonStdImg = plan.standardImage;
  templates.StdImg = plan.otherImage;
  templates.Event = plan.standard;
  templates.Event2 = plan.free;
  templates.AddFromDatabase();
}

// The menu of a template command; an entry that is a plain command so far
// (the contact-person popup's "Nachricht schreiben") gets its submenu here.
QMenu* templateMenuOf(desk::Tfrm_kdr1& window, const char* name) {
  if (QMenu* menu = window.menu(QLatin1String(name))) return menu;
  QAction* entry = window.action(QLatin1String(name));
  if (entry == nullptr) return nullptr;
  // setMenu() does not take ownership, so the window is made the parent and deletes the menu.
  auto* menu = new QMenu(entry->text(), &window);
  menu->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
  entry->setMenu(menu);
  return menu;
}

}  // namespace

void FillWithVorlagen(desk::Tfrm_kdr1& window) {
  // An exception ends the whole loop and is only logged: if the second plan fails, the last two
  // menus keep their former entries.
  try {
    const TemplateMenu plans[] = {
        {"pop_vorlage", 0, 2, 1, sendOf(TemplateSend::StandardToAddress), sendOf(TemplateSend::FreeToAddress)},
        {"Briefschreiben1", 53, 55, 54, sendOf(TemplateSend::StandardToAddress), sendOf(TemplateSend::FreeToAddress)},
        {"Briefvorlage1", 53, 55, 54, nullptr, nullptr},
        {"Nachrichtschreiben1", 53, 55, 54, sendOf(TemplateSend::StandardToContactPerson),
         sendOf(TemplateSend::FreeToContactPerson)},
    };
    for (const TemplateMenu& plan : plans) {
      QMenu* menu = templateMenuOf(window, plan.name);
      if (menu == nullptr) continue;  // no contact-person page (yet)
      fill(*menu, plan);
      // Needed after every fill, because filling creates new entries that know nothing of the
      // earlier marking.
      if (!plan.standard) markWaiting(*menu);
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.FillWithVorlagen;"));
  }
}

}  // namespace velmora::contacts
