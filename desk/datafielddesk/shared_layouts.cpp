#include "core/log/velmconsole.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/datafields/group_manager.h"
#include "desk/datafields/gruppen.h"
#include "desk/desktops/active_desktops.h"
#include "desk/desktops/layout_documents.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>

namespace velmora::desk {

namespace {

constexpr const char* kLoadMenu = "DesktopSchemas1";
constexpr const char* kSaveAsMenu = "Anordnungspeichernunter1";

// The small input dialog of "Neue Anordnung...".
std::optional<QString> askName(QWidget* parent) {
  QInputDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("NewLayoutName"));
  dialog.setWindowTitle(ui::translate("Neue Anordnung"));
  dialog.setLabelText(ui::translate("Name der gemeinsamen Anordnung:"));
  dialog.setInputMode(QInputDialog::TextInput);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

}  // namespace

// The window's entries "Andere" and "Anordnung speichern unter" are plain
// entries; they get their submenus here, found by the window by name.
QMenu* TDataFieldDesk::layoutMenu(const char* name) {
  const QString entryName = QLatin1String(name);
  if (QMenu* existing = window_.menu(entryName)) return existing;
  QAction* entry = window_.action(entryName);
  if (entry == nullptr) return nullptr;
  auto* menu = new QMenu(&window_);
  menu->setObjectName(entryName + QStringLiteral("Menu"));
  entry->setMenu(menu);
  return menu;
}

// "Andere" lists the shared layouts and is disabled without any;
// "Anordnung speichern unter" lists them too and ends with "Neue
// Anordnung...", the way to store the arrangement under a new shared name.
void TDataFieldDesk::fillSharedLayoutMenus() {
  if (askLayoutName == nullptr) askLayoutName = [this] { return askName(&window_); };
  const QStringList names = desktops_->GetGlobalDesktopNames();
  if (QMenu* load = layoutMenu(kLoadMenu)) {
    desktops_->FillMenu(*load, names, [this](const QString& name) { loadSharedLayout(name); });
    window_.enableComponent(load->menuAction(), !names.isEmpty());
  }
  if (QMenu* saveAs = layoutMenu(kSaveAsMenu)) {
    desktops_->FillMenu(*saveAs, names, [this](const QString& name) { saveSharedLayout(name); });
    if (!names.isEmpty()) saveAs->addSeparator();
    QAction* create = saveAs->addAction(ui::translate("Neue Anordnung..."));
    create->setObjectName(QStringLiteral("NeueAnordnung1"));
    create->setEnabled(hasLayoutDocumentStore());
    connect(create, &QAction::triggered, this, &TDataFieldDesk::NewSharedLayoutClick);
    window_.enableComponent(saveAs->menuAction(), hasLayoutDocumentStore());
  }
}

void TDataFieldDesk::loadSharedLayout(const QString& Name) {
  sharedScheme_ = Name;
  LadeSchemaCommon(Name);
}

void TDataFieldDesk::saveSharedLayout(const QString& Name) {
  try {
    SaveDesktopLayout(Name);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.Anordnungspeichernunter1Click"));
    ui::showMessage(QString::fromUtf8(e.what()));
  }
}

// A new shared layout: a name that is empty or one of the user's fixed
// layouts is refused; a name a shared layout has already is stored over
// that layout. Both menus list the new one afterwards.
void TDataFieldDesk::NewSharedLayoutClick() {
  if (!groups_ || !askLayoutName) return;
  const std::optional<QString> asked = askLayoutName();
  if (!asked) return;
  const QString name = asked->trimmed();
  if (name.isEmpty()) {
    ui::showMessage(ui::translate("Bitte geben Sie einen Namen für die Anordnung ein."));
    return;
  }
  if (isUserLayout(name)) {
    ui::showMessage(ui::translate("Der Name \"%1\" gehört zu einer eigenen Anordnung. Bitte wählen Sie einen anderen "
                                  "Namen.")
                        .arg(name));
    return;
  }
  try {
    if (desktops_->GetGlobalDesktopNames().contains(name)) {
      SaveDesktopLayout(name);
    } else {
      selectLayout(name);
      groups_->grpm->writeConfig();
      if (!desktops_->SaveDesktop(name))
        throw std::runtime_error(
            ui::translate("Die Anordnung konnte nicht in der Datenbank gespeichert werden.").toStdString());
    }
    sharedScheme_ = name;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.NeueAnordnung1Click"));
    ui::showMessage(QString::fromUtf8(e.what()));
  }
  fillSharedLayoutMenus();
}

void TDataFieldDesk::initUserDesktops() {
  try {
    desktops_->InitUserDesktops();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TActiveDesktops.InitUserDesktops"));
  }
  if (groupsLoaded_) fillSharedLayoutMenus();
}

}  // namespace velmora::desk
