/*
 * Ties four service names to factories that build the services from one context; no service is
 * constructed before its factory runs.
 */
#include "contacts/selection/selection_module.h"

#include "contacts/selection/find_datafield.h"
#include "contacts/selection/reg_datafield.h"
#include "contacts/selection/selection_fields.h"
#include "contacts/selection/sql_manipulator.h"
#include "core/services/velm_services.h"

namespace velmora::contacts {

void registerSelectionServices(const SelectionContext& context) {
  // Each factory captures its own copy of the context, so the caller's object may be gone by then.
  core::registerServiceFactory(QStringLiteral("s4r"), [context] { return std::make_unique<TregDatafield>(context); });
  // The folder is resolved inside the factory, so an unknown System folder throws there and not at
  // registration.
  core::registerServiceFactory(QStringLiteral("s4s"),
                               [context] { return std::make_unique<TSelectionFields>(systemFolderOf(context)); });
  core::registerServiceFactory(QStringLiteral("s4f"), [context] { return std::make_unique<TfindDatafield>(context); });
  core::registerServiceFactory(QStringLiteral("s4m"), [context] { return std::make_unique<SQLManipulator>(context); });
}

void registerSelectionModule() { registerSelectionServices(sessionSelectionContext()); }

}  // namespace velmora::contacts
