#include "scripting/objects/t_databases.h"

#include "core/agent/merlin.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"
#include "database/logindialogs/tenant_connection_test.h"
#include "database/schemafuncs/schema_functions.h"
#include "database/session/system_data.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/field_link.h"
#include "platform/db/sql_identifier.h"
#include "platform/db/value.h"
#include "platform/registry/registry.h"
#include "platform/script/controls/script_widgets.h"
#include "platform/script/db/script_query.h"
#include "platform/script/script_error.h"
#include "scripting/objects/desktop_script_context.h"
#include "scripting/objects/object_support.h"
#include "scripting/objects/script_host_access.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <optional>

namespace velmora::scripting {

namespace {

// Runs a member's body; an error is logged under the routine's name and the
// script goes on.
template <typename F>
void reported(const char* routine, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    reportScriptError(e, QLatin1String(routine));
  }
}

// The text of a selection control: an edit (also a labelled one) or a combo
// box; nothing for other controls.
std::optional<QString> selectionText(QObject* control) {
  if (auto* labelled = qobject_cast<script::controls::ScriptLabeledEdit*>(control)) return labelled->edit()->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  return std::nullopt;
}

void clearSelectionText(QObject* control) {
  if (auto* labelled = qobject_cast<script::controls::ScriptLabeledEdit*>(control)) labelled->edit()->clear();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->clear();
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->clearEditText();
  }
}

// The data source through which script controls show the dataset; one per
// dataset, a child of it.
dataset::DataSource* sourceOf(dataset::Dataset& set) {
  const QString name = QStringLiteral("velmScriptFieldSource");
  if (auto* found = set.findChild<dataset::DataSource*>(name, Qt::FindDirectChildrenOnly)) return found;
  auto* source = new dataset::DataSource(&set, &set);
  source->setObjectName(name);
  return source;
}

// Calculated and lookup fields: 0 currency, 1 integer, 2 string, 3 blob, 4 memo.
db::ColumnType calculatedType(int fieldType) {
  switch (fieldType) {
    case 0: return db::ColumnType::Double;
    case 1: return db::ColumnType::Integer;
    case 2: return db::ColumnType::VarChar;
    case 3:
    case 4: return db::ColumnType::Blob;
    default: throw script::ScriptError(QStringLiteral("Unbekannter Feldtyp %1").arg(fieldType));
  }
}

QString checkedName(const QString& name) {
  const std::optional<QString> identifier = db::sqlIdentifier(name);
  if (!identifier) throw script::ScriptError(QStringLiteral("\"%1\" ist kein gültiger Feldname.").arg(name));
  return *identifier;
}

// Prepares the dataset's statements afresh, so that it reads and writes the
// new column, and opens it again on the row it showed.
void reopen(dataset::Dataset& set) {
  const bool wasActive = set.Active();
  QList<db::Value> keyValues;
  const QStringList keys = wasActive ? set.keyFields() : QStringList();
  for (const QString& key : keys) keyValues << set.fieldByName(key).value();
  db::Transaction* transaction = set.transaction();
  set.setTransaction(nullptr);
  set.setTransaction(transaction);
  if (!wasActive) return;
  set.Open();
  if (!keys.isEmpty() && !set.IsEmpty()) set.LocateByKey(keyValues);
}

}  // namespace

QString registeredColumnType(int fieldType) {
  // Currency columns hold real amounts: the 18 digits with 4 decimals of
  // the program's other money columns.
  switch (fieldType) {
    case 0: return QStringLiteral(" DECIMAL(18, 4);");
    case 1: return QStringLiteral(" INTEGER;");
    case 2: return QStringLiteral(" VARCHAR(255);");
    case 3: return QStringLiteral(" BLOB SUB_TYPE 0;");
    case 4: return QStringLiteral(" BLOB SUB_TYPE 1;");
    case 5: return QStringLiteral(" VARCHAR(2);");
    case 6: return QStringLiteral(" DATE;");
    default: return QString();
  }
}

TDatabases::TDatabases(const DesktopScriptContext& context, QObject* parent) : QObject(parent), context_(context) {}

void TDatabases::RegisterField(const QString& Name, int FieldType, int TableId) {
  reported("RegisterField", [&] { registerField(Name, FieldType, TableId); });
}

void TDatabases::registerField(const QString& name, int fieldType, int tableId) {
  const qsizetype eq = name.indexOf(u'=');
  const QString fieldName = checkedName(eq < 0 ? name : name.left(eq));
  const QString table = tableNameOf(tableId);
  if (table.isEmpty())
    throw script::ScriptError(QStringLiteral("Die Tabellen-Id %1 hat keinen Tabellennamen.").arg(tableId));
  const QString typeText = registeredColumnType(fieldType);
  if (typeText.isEmpty()) throw script::ScriptError(QStringLiteral("Unbekannter Feldtyp %1").arg(fieldType));
  const QString key = table + QLatin1Char('.') + db::normalizeIdentifier(fieldName);
  if (registeredFields_.contains(key)) return;
  if (context_.session == nullptr || context_.session->IBOTransaction() == nullptr)
    notAvailable(QStringLiteral("vmDatabase.RegisterField"), QStringLiteral("Die Datenbankverbindung"));
  dataset::Dataset& set = datasetOf(context_, tableId);
  database::InitUpdateScriptData(context_.session->IBODatabase, *context_.session->IBOTransaction());
  if (!database::GetField(table, db::normalizeIdentifier(fieldName))) {
    const QString statement = QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + fieldName + typeText;
    if (!database::ExecSQLText(statement))
      throw script::ScriptError(
          QStringLiteral("Error while creating datafield \"%1\": DML error. exec was %2").arg(fieldName, statement));
  }
  // The datasets read every column of their table, and write the columns
  // they read: opened again, the dataset has the field and posts it.
  reopen(set);
  registeredFields_.append(key);
}

void TDatabases::SetField(const QString& FieldName, QObject* Control, int TableId) {
  reported("SetField", [&] {
    dataset::Dataset& set = datasetOf(context_, TableId);
    if (set.findField(FieldName) == nullptr || Control == nullptr) return;
    auto* link = Control->findChild<dataset::FieldLink*>(QString(), Qt::FindDirectChildrenOnly);
    if (link == nullptr) return;  // not a data-aware control
    link->setDataSource(sourceOf(set));
    link->setDataField(FieldName);
  });
}

void TDatabases::SetSelectionField(QObject* SelectionField) {
  auto* field = qobject_cast<TSelectionField*>(SelectionField);
  if (field == nullptr) {
    reportScriptError(script::ScriptError(QStringLiteral("SetSelectionField: Invalid parameter!")),
                      QStringLiteral("SetSelectionField"));
    return;
  }
  selectionFields_.append(field);
}

bool TDatabases::CheckSelection(int TableId) {
  if (context_.scripts == nullptr || !context_.scripts->GetvmExec()) return false;
  for (const QPointer<TSelectionField>& field : selectionFields_) {
    if (!field || field->TableId != TableId) continue;
    if (const auto text = selectionText(field->Control); text && !text->isEmpty()) return true;
    if (auto* box = qobject_cast<QAbstractButton*>(field->Control); box && box->isCheckable() && box->isChecked())
      return true;
  }
  return false;
}

void TDatabases::ClearSelection() {
  if (context_.scripts == nullptr || !context_.scripts->GetvmExec()) return;
  reported("Selection-Fields: ClearSelection", [&] {
    for (const QPointer<TSelectionField>& field : selectionFields_) {
      if (!field) continue;
      clearSelectionText(field->Control);
      if (auto* box = qobject_cast<QAbstractButton*>(field->Control); box && box->isCheckable()) box->setChecked(false);
    }
  });
}

QString TDatabases::GetTableName(int TableId) const { return tableNameOf(TableId); }

void TDatabases::CreateAggregateField(const QString& FieldName, int FieldType, int Size, int TableId) {
  reported("CreateAggregateField", [&] {
    dataset::Dataset& set = datasetOf(context_, TableId);
    set.addCalculatedField(FieldName, calculatedType(FieldType), FieldType == 2 ? Size : 0);
  });
}

QObject* TDatabases::CreateLookupField(const QString& FieldName, int FieldType, int TableId, int LookupTableId,
                                       const QString& KeyFields, const QString& LookupKeyFields,
                                       const QString& LookupResultField) {
  QObject* result = nullptr;
  reported("CreateLookupField", [&] {
    dataset::Dataset& set = datasetOf(context_, TableId);
    if (dataset::Field* existing = set.findField(FieldName)) {
      result = script::db::scriptField(set, *existing);
      return;
    }
    dataset::LookupDefinition lookup;
    lookup.keyField = KeyFields;
    lookup.dataset = &datasetOf(context_, LookupTableId);
    lookup.lookupKeyField = LookupKeyFields;
    lookup.resultField = LookupResultField;
    dataset::Field& field =
        set.addLookupField(FieldName, calculatedType(FieldType), std::move(lookup), FieldType == 2 ? 255 : 0);
    result = script::db::scriptField(set, field);
  });
  return result;
}

void TDatabases::ChangeDatabase(int Index, bool SaveOptions) {
  if (context_.session == nullptr || context_.subSystem == nullptr)
    notAvailable(QStringLiteral("vmDatabase.ChangeDatabase"), QStringLiteral("Die Sitzung"));
  core::TvelmSubSystem& subSystem = *context_.subSystem;
  std::unique_ptr<core::TDataBaseInfo> info = subSystem.GetDataBaseInfo(Index);
  const QStringList surprised{QStringLiteral("Surprised")};
  if (!info) {
    core::Merlin_Alternate(surprised, QStringLiteral("Customizing Fehler. Verbindungsinformation nicht gefunden."));
    return;
  }
  if (!database::testTenantConnection(subSystem, *info)) {
    core::Merlin_Alternate(surprised, QStringLiteral("Der angegebene Server wurde nicht gefunden."));
    return;
  }
  if (subSystem.MultiDatabaseObject != nullptr) subSystem.MultiDatabaseObject->SelectMandant(Index, SaveOptions);
  // The session connects to the chosen tenant with the login it has.
  context_.session->ConnectDatabase(info.get(), context_.session->PreparedLoginInfo());
}

void TDatabases::Login(const QString& DbName) {
  desk::Tfrm_kdr1* window = context_.window();
  if (window == nullptr || (context_.session != nullptr && context_.session->LoginRunning)) return;
  registry::Registry reg;
  if (reg.OpenKey(QStringLiteral("Software\\korrand\\velm4\\Login"), true))
    reg.WriteString(QStringLiteral("DbName"), DbName);
  window->ChangeUser();
}

int TDatabases::GetDatabaseId(const QString& ServerName) {
  core::TvelmMultiDatabase tenants;
  tenants.LoadFromReg();
  for (int i = 0; i < tenants.Server.size(); ++i)
    if (tenants.Server.at(i).compare(ServerName, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace velmora::scripting
