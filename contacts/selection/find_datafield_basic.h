#pragma once

#include "contacts/selection/selection_context.h"
#include "core/servicebase/std_sys_service.h"

#include <QString>

// The base of the two data-field services: it walks the data-field
// definitions (table EIGENSCHAFT) ordered by group and name and hands each
// row to AddDataField.
namespace velmora::contacts {

struct DataFieldRow {
  int EIGENSCHAFT_ID = 0;
  QString EIGENSCHAFT_NAME;
  int EART = 0;
  QString GRUPPE;
};

class TfindDatafieldBasic : public core::StdSysService {
 public:
  explicit TfindDatafieldBasic(SelectionContext context);

  bool GetIsEnabled() const override { return true; }
  int GetStartStage() const override { return 1; }

  // Runs "SELECT EIGENSCHAFT_ID, EIGENSCHAFT_NAME, EART, GRUPPE FROM
  // EIGENSCHAFT ORDER BY GRUPPE, EIGENSCHAFT_NAME" on a read-only
  // transaction of its own and calls AddDataField for each row. Database
  // errors (and a missing connection) are thrown to the caller.
  void ForEachDataField();

 protected:
  // One data-field row; nothing here.
  virtual void AddDataField(const DataFieldRow& row);

 public:
  // Where the service reads the data fields.
  const SelectionContext& context() const { return context_; }

 private:
  SelectionContext context_;
};

}  // namespace velmora::contacts
