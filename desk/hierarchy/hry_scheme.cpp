#include "desk/hierarchy/hry_scheme.h"

#include "core/controls/template_tree.h"
#include "core/log/velmconsole.h"
#include "core/services/velm_services.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "desk/hierarchy/scheme_document_store.h"
#include "desk/hierarchy/tree_text.h"
#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QFile>
#include <QTreeWidget>

#include <array>

namespace velmora::desk {

namespace {

const char* const kFolderColumns[] = {"O1", "O2", "O3", "O4", "O5"};
// The picture of a folder node, given to the folders the scan finds.
constexpr int kFolderImage = 0;

std::array<QString, 5> folderPath(const dataset::Dataset& templates) {
  std::array<QString, 5> path;
  for (std::size_t i = 0; i < path.size(); ++i)
    path[i] = templates.fieldByName(QLatin1String(kFolderColumns[i])).asString();
  return path;
}

bool unfiled(const std::array<QString, 5>& path) {
  for (const QString& part : path)
    if (!part.isEmpty()) return false;
  return true;
}

// Clears the folder link of the current template; false when another user
// changed the template meanwhile (the edit is then cancelled).
bool clearFolderLink(dataset::Dataset& templates) {
  templates.Edit();
  for (const char* column : kFolderColumns) templates.fieldByName(QLatin1String(column)).clear();
  try {
    templates.Post();
  } catch (const db::ConcurrentChange&) {
    templates.Cancel();
    return false;
  }
  return true;
}

// The answer to a template changed by another user: true goes on.
bool goOnAfterConflict() {
  return ui::messageBox(ui::MessageKind::Warning, QString(),
                        ui::translate("Die gelöschte Zuweisung einer Briefvorlage konnte nicht aktualisiert werden, "
                                      "da soeben ein anderer Benutzer die Briefvorlage geändert hat. Aktualisieren "
                                      "Sie die Datenbank und führen Sie den Vorgang erneut aus."),
                        ui::Button::Ok | ui::Button::Cancel) == ui::mrOk;
}

}  // namespace

THryScheme::THryScheme(HrySchemeContext context) : context_(std::move(context)) {}

dataset::Dataset* THryScheme::templates() const {
  if (context_.templates) return context_.templates();
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  return session != nullptr ? session->DOCVORLAGEN : nullptr;
}

QString THryScheme::workingFile() const {
  QString folder;
  if (context_.filesPath) {
    folder = context_.filesPath();
  } else if (database::TSYSTEMDATA* session = database::SYSTEMDATA()) {
    folder = session->ownerSubSystem().FilesPath;
  }
  return folder + QStringLiteral("systv.mnu");
}

void THryScheme::LoadTreeView(QTreeWidget* Tree) {
  if (Tree == nullptr) return;
  const QString file = workingFile();
  if (!fetchStoredScheme(file)) return;
  loadTreeFromFile(*Tree, file);
}

bool THryScheme::SaveTreeView(QTreeWidget* Tree) {
  if (Tree == nullptr) return false;
  if (!saveTreeToFile(*Tree, workingFile())) {
    core::ConsoleLog(
        QStringLiteral("THryScheme.SaveTreeView: ") + workingFile() + QStringLiteral(" kann nicht geschrieben werden."),
        1);
    return false;
  }
  return StoreScheme();
}

bool THryScheme::StoreScheme() {
  const QString file = workingFile();
  if (!QFile::exists(file)) return false;
  if (storeScheme(file)) return true;
  core::ConsoleLog(QStringLiteral("THryScheme.StoreScheme: das Schema wurde nicht gespeichert."), 1);
  return false;
}

std::optional<QStringList> THryScheme::ScanForWrongLinking(QTreeWidget& Tree, bool& Conflict) {
  Conflict = false;
  dataset::Dataset* table = templates();
  if (table == nullptr) {
    core::ConsoleLog(QStringLiteral("THryScheme.ScanForWrongLinking; keine Briefvorlagen."), 1);
    return std::nullopt;
  }
  QStringList unlinked;
  bool controlsDisabled = false;
  try {
    table->First();
    table->DisableControls();
    controlsDisabled = true;
    while (!table->Eof()) {
      const std::array<QString, 5> path = folderPath(*table);
      if (!unfiled(path) && core::templatetree::FindNodeByPath(Tree, path[0], path[1], path[2], path[3], path[4],
                                                               kFolderImage) == nullptr) {
        unlinked.append(table->fieldByName(QStringLiteral("BEZEICHNUNG")).asString());
        if (!clearFolderLink(*table)) {
          Conflict = true;
          if (!goOnAfterConflict()) break;
        }
      }
      table->Next();
    }
    table->EnableControls();
    return unlinked;
  } catch (const std::exception& e) {
    if (controlsDisabled) table->EnableControls();
    core::ConsoleLogException(e, QStringLiteral("THryScheme.ScanForWrongLinking;"));
    return std::nullopt;
  }
}

THryScheme* GetHryService() { return dynamic_cast<THryScheme*>(core::GetHryService()); }

void registerHryScheme(HrySchemeContext context) {
  core::registerServiceFactory(QStringLiteral("HRY"),
                               [context = std::move(context)] { return std::make_unique<THryScheme>(context); });
}

}  // namespace velmora::desk
