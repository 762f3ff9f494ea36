#pragma once

#include "contacts/selection/find_datafield_basic.h"
#include "platform/querybuilder/structure.h"

#include <QString>

#include <memory>

// The service "s4f": makes the user-defined data fields and the script-made
// contact-person fields selectable in a selection structure.
//
// Each data field (but those of EART 7) becomes a table "E" + id (the
// field's view, see reg_datafield.h) with the one field WERT, labelled
// "(Gruppe) Name" or "Name", in the field group "Datenfelder", joined to the
// structure's main table on ADRESS_ID with link kind 2 (an address without
// a value is still found).
namespace velmora::contacts {

class TfindDatafield : public TfindDatafieldBasic {
 public:
  explicit TfindDatafield(SelectionContext context);
  ~TfindDatafield() override;

  // The structure that AddDataField and AddPersonFields extend: the
  // service's own, or the one set with SetDBStructur.
  querybuilder::Structure& DBStructur();
  // Points the service at a caller's structure (null: its own again). The
  // structure must outlive its use here.
  void SetDBStructur(querybuilder::Structure* structure);

  // Adds the person fields of the installed source (person_field_source.h)
  // to the table "AP" in the field group "Person". A field the table has
  // already, or whose name is no identifier, is left out (and logged).
  void AddPersonFields();

 protected:
  void AddDataField(const DataFieldRow& row) override;

 private:
  std::unique_ptr<querybuilder::Structure> own_;
  querybuilder::Structure* structure_;
};

// The structure field of one data field, as AddDataField adds it; null for
// a data field without a table (EART 7).
std::unique_ptr<querybuilder::Table> dataFieldTable(const DataFieldRow& row);

// The selection structure of the search dialog: the model files of the
// System folder, then the data fields and the person fields. Null on an
// error (a missing or damaged model file, a database error) with a German
// text in `error`. Uses the registered service "s4f" when there is one,
// otherwise the session's context.
std::unique_ptr<querybuilder::Structure> loadSelectionStructure(QString* error);

// The same over a given context.
std::unique_ptr<querybuilder::Structure> loadSelectionStructure(const SelectionContext& context, QString* error);

// The two model files in a System folder.
QString selectionModelFile(const QString& systemFolder);
QString selectionOperatorsFile(const QString& systemFolder);

}  // namespace velmora::contacts
