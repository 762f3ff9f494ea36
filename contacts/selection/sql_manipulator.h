#pragma once

#include "contacts/selection/selection_context.h"
#include "core/servicebase/std_sys_service.h"
#include "platform/querybuilder/query_builder.h"
#include "platform/querybuilder/structure.h"

#include <QStringList>

#include <memory>

// The service "s4m" (start stage 2): a query builder without a screen,
// loaded with the selection model, the data fields and the person fields,
// and with the saved selection of the list being shown ("CFG:BIN" of
// "xchange.tmp"). The list window and the phone campaign assistant derive
// their statements from it: ResetToSaved, add result fields and
// conditions, GetSQL.
//
// It runs only while a list window is shown (started and stopped around
// it) and reads the data fields over the session's own connection.
namespace velmora::contacts {

class SQLManipulator : public core::StdSysService {
 public:
  explicit SQLManipulator(SelectionContext context);
  ~SQLManipulator() override;

  bool GetIsEnabled() const override { return true; }
  int GetStartStage() const override { return 2; }

  // Loads the model files (a missing or damaged one throws
  // std::runtime_error to the registry and leaves the service stopped), the
  // data fields and person fields (database errors are thrown too), then
  // the saved selection of "xchange.tmp" when it has a section "CFG:BIN".
  // A saved selection the model cannot read is logged and left empty.
  void Start() override;
  // Forgets the saved selection and the query; the structure stays until
  // the next start.
  void Stop() override;

  // Result fields and conditions cleared, the saved selection loaded, the
  // result fields cleared again.
  void ResetToSaved();

  // The builder's statement with the condition values as checked literals
  // (for text that is stored and run later), line by line. Throws
  // querybuilder::QueryError for a query the model cannot serve (no result
  // field among them).
  QStringList GetSQL();
  // The same as parts, with values as parameters or as literals.
  querybuilder::GeneratedSql GetGeneratedSql(querybuilder::ValueMode mode = querybuilder::ValueMode::Parameters) const;

  // Wraps the runs of conditions of the main bracket into sub-brackets, so
  // that a condition added to the main bracket afterwards restricts the
  // whole saved selection.
  void RegroupConditions();

  querybuilder::QueryBuilder& builder() { return *builder_; }
  const querybuilder::Structure& structure() const { return structure_; }

  // The saved selection (a query-builder state, line by line).
  void setSavedSelection(QStringList lines) { saved_ = std::move(lines); }
  const QStringList& SavedSelection() const { return saved_; }

 private:
  void loadStructure();
  void loadSavedSelection();

  SelectionContext context_;
  querybuilder::Structure structure_;
  std::unique_ptr<querybuilder::QueryBuilder> builder_;
  QStringList saved_;
};

// The registered service "s4m" while it runs, else null.
SQLManipulator* runningSQLManipulator();

}  // namespace velmora::contacts
