#pragma once

#include "contacts/selection/find_datafield_basic.h"

#include <QStringList>

// The service "s4r": one database view "E" + id per data field over the
// data-field values (VADREIG), made at start for every data field that has
// none yet (EART 7 included). Several workstations may start at once: a
// view that another one created in the meantime counts as made.
namespace velmora::contacts {

class TregDatafield : public TfindDatafieldBasic {
 public:
  explicit TregDatafield(SelectionContext context);

  // Base start, then the missing views. Without a connection nothing is
  // made (logged); a view that cannot be made is logged and the others are
  // still made, so that one bad row does not keep the later stage-1
  // services from starting.
  void Start() override;

  // Whether the view "E" + id over VADREIG exists.
  bool ViewExists(int EigenschaftId);
  // The CREATE VIEW statement of the data field, line by line.
  static QStringList ViewSQL(int EigenschaftId);
  // Creates the view; true when this call made it, false when it was there
  // already or another connection made it at the same time. Other database
  // errors are thrown.
  bool CreateView(int EigenschaftId);

  // The views this service made since it was created.
  int CreatedViews() const { return created_; }

 protected:
  void AddDataField(const DataFieldRow& row) override;

 private:
  int created_ = 0;
};

}  // namespace velmora::contacts
