#pragma once

#include <QString>

// What selecting a tenant writes into: the sub-system object
// (TvelmSubSystem implements it). The tenant list knows it only through this
// interface, so that the list does not depend on the sub-system object.
namespace velmora::core {

class TenantSelectionTarget {
 public:
  virtual ~TenantSelectionTarget() = default;

  // The index of the current tenant in the list; -1 none.
  virtual int currentTenantIndex() const = 0;

  // Makes the entry current: DatabasePath, CurrentMandant, CurrentName,
  // ConnectionType (0 local, 1 server, 2 any other) and CurrentIndex.
  virtual void setCurrentTenant(int index, const QString& databasePath, const QString& displayName,
                                const QString& fileName, int connectionType) = 0;

  // Creates the Word document folder of the current tenant.
  virtual void EnsureWordDocPath() = 0;

  // The connection string of the current tenant (logged by the target).
  virtual QString GetDatabaseName() = 0;

  // Writes all options, among them the current tenant's index and name.
  virtual void SaveOptions() = 0;
};

}  // namespace velmora::core
