#include "contacts/selection/sql_manipulator.h"

#include "contacts/selection/find_datafield.h"
#include "contacts/selection/selection_fields.h"
#include "core/log/velmconsole.h"
#include "core/services/velm_services.h"
#include "platform/querybuilder/model_file.h"
#include "platform/querybuilder/query_error.h"
#include "platform/ui/wait_cursor.h"

#include <QFileInfo>

#include <stdexcept>
#include <utility>

namespace velmora::contacts {

SQLManipulator::SQLManipulator(SelectionContext context)
    : context_(std::move(context)), builder_(std::make_unique<querybuilder::QueryBuilder>(structure_)) {}

SQLManipulator::~SQLManipulator() = default;

void SQLManipulator::Start() {
  ui::WaitCursor hourglass;
  Run = false;
  saved_.clear();
  // A query left from the last run names the old structure; it goes first.
  builder_ = std::make_unique<querybuilder::QueryBuilder>(structure_);
  loadStructure();
  builder_ = std::make_unique<querybuilder::QueryBuilder>(structure_);
  loadSavedSelection();
  Run = true;
}

void SQLManipulator::Stop() {
  saved_.clear();
  builder_ = std::make_unique<querybuilder::QueryBuilder>(structure_);
  Run = false;
}

void SQLManipulator::loadStructure() {
  const QString folder = systemFolderOf(context_);
  if (const auto error =
          querybuilder::loadModelFiles(selectionModelFile(folder), selectionOperatorsFile(folder), structure_))
    throw std::runtime_error(error->message.toStdString());
  // The data-field service extends the structure; without one registered,
  // one of this service's own does the same over this service's context.
  auto* registered = dynamic_cast<TfindDatafield*>(core::GetFindDatafieldService());
  TfindDatafield own(context_);
  TfindDatafield& extender = registered ? *registered : own;
  extender.SetDBStructur(&structure_);
  try {
    extender.ForEachDataField();
    extender.AddPersonFields();
  } catch (...) {
    extender.SetDBStructur(nullptr);
    structure_.clear();
    throw;
  }
  extender.SetDBStructur(nullptr);
}

void SQLManipulator::loadSavedSelection() {
  const QString folder = systemFolderOf(context_);
  // A list without a state of its own has no state file: nothing to load,
  // and no box about a missing file.
  if (!QFileInfo(folder + QLatin1String(kSelectionStateFile)).isFile()) return;
  auto* registered = dynamic_cast<TSelectionFields*>(core::GetSelectionFieldsService());
  std::unique_ptr<TSelectionFields> own;
  if (registered == nullptr) own = std::make_unique<TSelectionFields>(folder);
  TSelectionFields& state = registered ? *registered : *own;
  try {
    state.LoadCurrent();
    saved_ = state.SavedSelection();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("SQLManipulator.Start"));
  }
  state.Unload();
  if (saved_.isEmpty()) return;
  try {
    builder_->loadState(saved_);
  } catch (const querybuilder::QueryError& e) {
    // A state the model cannot read restricts nothing: the list is shown by
    // its stored statement; only the derived statements go without it.
    core::ConsoleLogException(e, QStringLiteral("SQLManipulator.Start"));
    saved_.clear();
  }
}

void SQLManipulator::ResetToSaved() {
  builder_->clearResultFields();
  builder_->clearConditions();
  if (!saved_.isEmpty()) builder_->loadState(saved_);
  builder_->clearResultFields();
}

QStringList SQLManipulator::GetSQL() { return builder_->generate(querybuilder::ValueMode::Literals).sqlLines(); }

querybuilder::GeneratedSql SQLManipulator::GetGeneratedSql(querybuilder::ValueMode mode) const {
  return builder_->generate(mode);
}

void SQLManipulator::RegroupConditions() { builder_->regroupConditions(); }

SQLManipulator* runningSQLManipulator() {
  auto* service = dynamic_cast<SQLManipulator*>(core::GetSQLManipulatorService());
  return service && service->Run ? service : nullptr;
}

}  // namespace velmora::contacts
