/*
 * Builds the structure of tables, fields and links from which a search is put together.
 * loadSelectionStructure reads the model files into a new structure and lends it to a temporary
 * TfindDatafield, whose inherited ForEachDataField hands each definition to AddDataField;
 * AddPersonFields follows. The model has to be loaded first, because data fields are linked to its
 * main table and person fields go into its table AP; without these tables both additions do
 * nothing. A failure on the way yields null and a text, not a partly filled structure.
 */
#include "contacts/selection/find_datafield.h"

#include "contacts/selection/person_field_source.h"
#include "core/log/velmconsole.h"
#include "core/services/velm_services.h"
#include "platform/querybuilder/model_file.h"
#include "platform/querybuilder/query_error.h"

#include <utility>

namespace velmora::contacts {

namespace {

// A data field's value list: the values entered for it. The id is a
// number from the definitions table, so the statement carries no text
// from outside.
QString valueListSql(int id) {
  return QStringLiteral("SELECT WERT, WERT FROM EVALUE WHERE EIGENSCHAFT_ID=") + QString::number(id);
}

}  // namespace

// Turns one definition into a table with a single field. For example, id 12, EART 3, group "Kunde"
// and name "Seit" give the table E12 with a date field WERT labelled "(Kunde) Seit".
std::unique_ptr<querybuilder::Table> dataFieldTable(const DataFieldRow& row) {
  using querybuilder::FieldType;
  if (row.EART == 7) return nullptr;
  querybuilder::Field field;
  field.name = QStringLiteral("WERT");
  field.label =
      row.GRUPPE.isEmpty() ? row.EIGENSCHAFT_NAME : u'(' + row.GRUPPE + QStringLiteral(") ") + row.EIGENSCHAFT_NAME;
  field.group = QStringLiteral("Datenfelder");
  // Kinds 2 and 5 only receive a value list and keep the default type of Field; the other kinds
  // set a type and have no list.
  switch (row.EART) {
    case 2:
    case 5: field.values.sql = valueListSql(row.EIGENSCHAFT_ID); break;
    case 3: field.type = FieldType::Date; break;
    case 4: field.type = FieldType::Currency; break;
    default: field.type = FieldType::String; break;  // 1, 6 and kinds this program does not know
  }
  auto table = std::make_unique<querybuilder::Table>();
  table->name = u'E' + QString::number(row.EIGENSCHAFT_ID);
  table->alias = table->name;
  // Copied before the field is moved into the table on the next line, after which its label can't
  // be relied on.
  table->label = field.label;
  table->fields.push_back(std::move(field));
  return table;
}

// structure_ can be set from own_ here because own_ is declared first in the class and so is
// already constructed.
TfindDatafield::TfindDatafield(SelectionContext context)
    : TfindDatafieldBasic(std::move(context)),
      own_(std::make_unique<querybuilder::Structure>()),
      structure_(own_.get()) {}

TfindDatafield::~TfindDatafield() = default;

querybuilder::Structure& TfindDatafield::DBStructur() { return *structure_; }

// Only borrows the structure. As null falls back to own_, structure_ always points to something
// and DBStructur can dereference it.
void TfindDatafield::SetDBStructur(querybuilder::Structure* structure) {
  structure_ = structure ? structure : own_.get();
}

void TfindDatafield::AddDataField(const DataFieldRow& row) {
  std::unique_ptr<querybuilder::Table> table = dataFieldTable(row);
  if (!table) return;
  querybuilder::Structure& s = *structure_;
  const querybuilder::Table* main = s.mainTable();
  // Extending a structure twice must not fail on the tables it has.
  if (main == nullptr || s.table(table->alias) != nullptr) return;
  querybuilder::Link link;
  link.fromAlias = main->alias;
  link.fromField = QStringLiteral("ADRESS_ID");
  link.toAlias = table->alias;
  link.toField = QStringLiteral("ADRESS_ID");
  link.kind = querybuilder::LinkKind::LeftOuter;
  // The link took its alias above because the table is moved away here. The table goes in before
  // the link that refers to it.
  s.addTable(std::move(*table));
  s.addLink(std::move(link));
}

void TfindDatafield::AddPersonFields() {
  querybuilder::Structure& s = *structure_;
  const querybuilder::Table* ap = s.table(QStringLiteral("AP"));
  if (ap == nullptr) return;
  for (const PersonSelectionField& person : personSelectionFields()) {
    if (ap->field(person.name) != nullptr) continue;
    querybuilder::Field field;
    field.name = person.name;
    field.label = person.label.isEmpty() ? person.name : person.label;
    field.group = QStringLiteral("Person");
    field.type = person.type;
    // Caught for each field, so that one refused name is logged and the remaining person fields
    // are still added.
    try {
      s.addField(QStringLiteral("AP"), std::move(field));
    } catch (const querybuilder::QueryError& e) {
      core::ConsoleLogException(e, QStringLiteral("TfindDatafield.AddPersonFields"));
    }
    // Fetched again after the change, so that the next duplicate check doesn't depend on a pointer
    // obtained before addField.
    ap = s.table(QStringLiteral("AP"));
  }
}

QString selectionModelFile(const QString& systemFolder) { return systemFolder + QStringLiteral("selection_model.xml"); }

QString selectionOperatorsFile(const QString& systemFolder) {
  return systemFolder + QStringLiteral("selection_operators.xml");
}

std::unique_ptr<querybuilder::Structure> loadSelectionStructure(const SelectionContext& context, QString* error) {
  // The one way out for failures: it fills the text if the caller asked for one and returns the
  // null structure.
  auto fail = [error](const QString& text) {
    if (error) *error = text;
    return std::unique_ptr<querybuilder::Structure>();
  };
  try {
    const QString folder = systemFolderOf(context);
    auto structure = std::make_unique<querybuilder::Structure>();
    if (const auto modelError =
            querybuilder::loadModelFiles(selectionModelFile(folder), selectionOperatorsFile(folder), *structure))
      return fail(modelError->message);
    TfindDatafield extender(context);
    // The extender works on the caller-bound structure directly, so nothing has to be copied back
    // before it is returned.
    extender.SetDBStructur(structure.get());
    extender.ForEachDataField();
    extender.AddPersonFields();
    return structure;
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
}

std::unique_ptr<querybuilder::Structure> loadSelectionStructure(QString* error) {
  // The cast gives null both when no service is registered and when the registered one is of
  // another type; either way the session's context is used.
  if (const auto* registered = dynamic_cast<const TfindDatafield*>(core::GetFindDatafieldService()))
    return loadSelectionStructure(registered->context(), error);
  return loadSelectionStructure(sessionSelectionContext(), error);
}

}  // namespace velmora::contacts
