#include "database/datafields/sql_datenfelder.h"

#include "core/log/velmconsole.h"
#include "database/datafields/field_value_texts.h"
#include "database/datafields/sql_statements.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/sql_identifier.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QSet>

namespace velmora::database {

namespace {

using detail::execute;
using detail::forEachRow;

// Strings rows: the data-field groups and the groups a user may see.
constexpr int kGroupObject = 23;
constexpr int kAllowedGroupsObject = 4;

TSQLDatenfelder* theInstance = nullptr;

db::Value groupValue(const QString& group) { return group.isEmpty() ? db::Value() : db::Value(group); }

QString text(const db::Cursor& row, int column) {
  return row.isNull(column) ? QString() : row.value(column).toString();
}

// The read of definitions, in the columns definitionOf takes them from.
const QString kSelectDefinitions = QStringLiteral(
    "SELECT EIGENSCHAFT_ID, EIGENSCHAFT_NAME, BESCHREIBUNG, EART, GRUPPE, DROPDWN, PUBLICFLD FROM EIGENSCHAFT ");

TDatenfeld definitionOf(const db::Cursor& row) {
  TDatenfeld field;
  field.Tag = row.value(0).toInt();
  field.Caption = text(row, 1);
  field.Hint = text(row, 2);
  field.FieldTyp = kindOfCode(row.value(3).toInt()).value_or(TFieldTyp::ftText);
  field.Groupname = text(row, 4);
  field.DropDownList = row.value(5).toInt() == 0;
  field.PublicField = row.value(6).toInt() == 0;
  return field;
}

}  // namespace

ECollectError::ECollectError(const QString& message) : std::runtime_error(message.toStdString()) {}

bool serialLinksOf(const TDatenfeld& field, SerialLinks& links) {
  if (field.Listitems.size() != 3) return false;
  links = {field.Listitems[0], field.Listitems[1], field.Listitems[2]};
  return true;
}

TSQLDatenfelder::TSQLDatenfelder(db::Transaction& work, QString collation)
    : source_([&work] { return &work; }), collation_(std::move(collation)) {}

TSQLDatenfelder::TSQLDatenfelder(std::function<db::Transaction*()> source, QString collation)
    : source_(std::move(source)), collation_(std::move(collation)) {}

db::Transaction& TSQLDatenfelder::transaction() const {
  db::Transaction* work = source_ ? source_() : nullptr;
  if (work == nullptr)
    throw db::DatabaseError(QStringLiteral("Keine Verbindung zur Datenbank: die Sitzung ist nicht angemeldet."));
  return *work;
}

TSQLDatenfelder::~TSQLDatenfelder() {
  if (theInstance == this) theInstance = nullptr;
}

void TSQLDatenfelder::afterWrite() {
  if (AfterWrite) AfterWrite();
}

// ---- groups -----------------------------------------------------------------------

void TSQLDatenfelder::AddGroup(const QString& Name) {
  execute(transaction(), QStringLiteral("INSERT INTO STRINGS (OBJECT, ID, STR1) VALUES (:OBJECT, -1, :NAME)"),
          {{"OBJECT", kGroupObject}, {"NAME", Name}});
  afterWrite();
}

bool TSQLDatenfelder::DelGroup(const QString& GroupName) {
  try {
    QList<int> ids;
    forEachRow(transaction(), QStringLiteral("SELECT EIGENSCHAFT_ID FROM EIGENSCHAFT WHERE GRUPPE = :GRUPPE"),
               {{"GRUPPE", GroupName}}, [&](const db::Cursor& row) { ids.append(row.value(0).toInt()); });
    db::UnitOfWork unit(transaction());
    for (int id : ids) deleteDefinition(id);
    for (int object : {kGroupObject, kAllowedGroupsObject})
      execute(transaction(), QStringLiteral("DELETE FROM STRINGS WHERE OBJECT = :OBJECT AND STR1 = :NAME"),
              {{"OBJECT", object}, {"NAME", GroupName}});
    unit.commit();
    definitions_.clear();
    afterWrite();
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSQLDatenfelder.DelGroup"));
    return false;
  }
}

QStringList TSQLDatenfelder::LoadGroups() {
  QStringList names;
  forEachRow(transaction(), QStringLiteral("SELECT STR1 FROM STRINGS WHERE OBJECT = :OBJECT ORDER BY STR_ID"),
             {{"OBJECT", kGroupObject}}, [&](const db::Cursor& row) { names.append(text(row, 0)); });
  return names;
}

std::optional<QStringList> TSQLDatenfelder::GetGroupNames() {
  try {
    QStringList names = LoadGroups();
    if (names.isEmpty()) return std::nullopt;
    return names;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSQLDatenfelder.GetGroupNames"));
    return std::nullopt;
  }
}

QStringList TSQLDatenfelder::GetUsedGroups() {
  QStringList groups;
  forEachRow(
      transaction(),
      QStringLiteral("SELECT E.GRUPPE FROM FIELDVALS F JOIN EIGENSCHAFT E ON E.EIGENSCHAFT_ID = F.EIGENSCHAFT_ID "
                     "WHERE F.REF_ID = :REF AND F.FTYPE = :TYP AND F.FSERIE = :SERIE ORDER BY F.FIELD_ID + 0"),
      {{"REF", RefID}, {"TYP", RefTyp}, {"SERIE", RefSerie}}, [&](const db::Cursor& row) {
        const QString group = text(row, 0);
        if (!groups.contains(group)) groups.append(group);
      });
  return groups;
}

// ---- definitions ------------------------------------------------------------------

TDatenfeldListe TSQLDatenfelder::LoadGroupFields(const QString& GroupName) {
  if (auto cached = definitions_.constFind(GroupName); cached != definitions_.constEnd()) return *cached;
  TDatenfeldListe fields;
  QHash<int, std::size_t> positions;
  forEachRow(transaction(), kSelectDefinitions + QStringLiteral("WHERE GRUPPE = :GRUPPE ORDER BY ") + captionOrder(),
             {{"GRUPPE", GroupName}}, [&](const db::Cursor& row) {
               TDatenfeld field = definitionOf(row);
               positions.insert(field.Tag, fields.size());
               fields.push_back(std::move(field));
             });
  // The presets of the whole group in one read, in the order they were stored.
  QHash<int, QStringList> presets;
  forEachRow(transaction(),
             QStringLiteral("SELECT V.EIGENSCHAFT_ID, V.WERT FROM EVALUE V "
                            "JOIN EIGENSCHAFT E ON E.EIGENSCHAFT_ID = V.EIGENSCHAFT_ID "
                            "WHERE E.GRUPPE = :GRUPPE ORDER BY V.EVALUE_ID"),
             {{"GRUPPE", GroupName}},
             [&](const db::Cursor& row) { presets[row.value(0).toInt()].append(text(row, 1)); });
  for (auto it = presets.cbegin(); it != presets.cend(); ++it) {
    const auto position = positions.constFind(it.key());
    if (position == positions.constEnd()) continue;
    TDatenfeld& field = fields[*position];
    if (keepsPresets(field.FieldTyp)) field.Listitems = it.value();
  }
  definitions_.insert(GroupName, fields);
  return fields;
}

void TSQLDatenfelder::insertPresets(int EigenschaftId, const QStringList& Entries) {
  for (const QString& entry : Entries)
    execute(transaction(), QStringLiteral("INSERT INTO EVALUE (EIGENSCHAFT_ID, WERT) VALUES (:ID, :WERT)"),
            {{"ID", EigenschaftId}, {"WERT", entry}});
}

void TSQLDatenfelder::InsertField(TDatenfeld& Field) {
  db::UnitOfWork unit(transaction());
  const int id = detail::executeReturning(
                     transaction(),
                     QStringLiteral("INSERT INTO EIGENSCHAFT (EIGENSCHAFT_NAME, BESCHREIBUNG, EART, GRUPPE, DROPDWN, "
                                    "PUBLICFLD) VALUES (:NAME, :BESCHR, :EART, :GRUPPE, :DROPDWN, :PUBLICFLD) "
                                    "RETURNING EIGENSCHAFT_ID"),
                     {{"NAME", Field.Caption},
                      {"BESCHR", Field.Hint},
                      {"EART", kindCode(Field.FieldTyp)},
                      {"GRUPPE", groupValue(Field.Groupname)},
                      {"DROPDWN", Field.DropDownList ? 0 : 1},
                      {"PUBLICFLD", Field.PublicField ? 0 : 1}})
                     .toInt();
  if (keepsPresets(Field.FieldTyp)) insertPresets(id, Field.Listitems);
  unit.commit();
  Field.Tag = id;
  definitions_.remove(Field.Groupname);
  afterWrite();
}

QString TSQLDatenfelder::captionOrder() const {
  return collation_.isEmpty() ? QStringLiteral("EIGENSCHAFT_NAME")
                              : QStringLiteral("EIGENSCHAFT_NAME COLLATE ") + db::quoteIdentifier(collation_);
}

void TSQLDatenfelder::UpdateDefinitionRow(const TDatenfeld& Field) {
  execute(transaction(),
          QStringLiteral("UPDATE EIGENSCHAFT SET EIGENSCHAFT_NAME = :NAME, BESCHREIBUNG = :BESCHR, EART = :EART, "
                         "GRUPPE = :GRUPPE, DROPDWN = :DROPDWN, PUBLICFLD = :PUBLICFLD WHERE EIGENSCHAFT_ID = :ID"),
          {{"NAME", Field.Caption},
           {"BESCHR", Field.Hint},
           {"EART", kindCode(Field.FieldTyp)},
           {"GRUPPE", groupValue(Field.Groupname)},
           {"DROPDWN", Field.DropDownList ? 0 : 1},
           {"PUBLICFLD", Field.PublicField ? 0 : 1},
           {"ID", Field.Tag}});
  definitions_.clear();
  afterWrite();
}

void TSQLDatenfelder::UpdateField(const TDatenfeld& Field) {
  db::UnitOfWork unit(transaction());
  UpdateDefinitionRow(Field);
  execute(transaction(), QStringLiteral("DELETE FROM EVALUE WHERE EIGENSCHAFT_ID = :ID"), {{"ID", Field.Tag}});
  if (keepsPresets(Field.FieldTyp)) insertPresets(Field.Tag, Field.Listitems);
  unit.commit();
  definitions_.clear();  // the field may have left another group
  afterWrite();
}

void TSQLDatenfelder::deleteDefinition(int EigenschaftId) {
  for (const char* table : {"EIGENSCHAFT", "EVALUE", "FIELDVALS", "VADREIG"})
    execute(transaction(), QStringLiteral("DELETE FROM %1 WHERE EIGENSCHAFT_ID = :ID").arg(QLatin1String(table)),
            {{"ID", EigenschaftId}});
}

void TSQLDatenfelder::DeleteField(const TDatenfeld& Field) {
  db::UnitOfWork unit(transaction());
  deleteDefinition(Field.Tag);
  unit.commit();
  definitions_.clear();
  afterWrite();
}

void TSQLDatenfelder::DeleteGroupFields(const TDatenfeldListe& Fields) {
  for (const TDatenfeld& field : Fields) DeleteField(field);
}

void TSQLDatenfelder::GetFieldNames(QStringList& List, const QString& GroupName, int Eart) {
  try {
    forEachRow(transaction(),
               QStringLiteral("SELECT EIGENSCHAFT_NAME FROM EIGENSCHAFT WHERE GRUPPE = :GRUPPE AND EART = :EART "
                              "ORDER BY EIGENSCHAFT_ID"),
               {{"GRUPPE", GroupName}, {"EART", Eart}}, [&](const db::Cursor& row) { List.append(text(row, 0)); });
  } catch (const std::exception&) {
    throw ECollectError(
        QStringLiteral("Felder von %1 mit  Eigenschaft %2 konnten nicht gelesen werden.").arg(GroupName).arg(Eart));
  }
}

std::optional<std::vector<PublicDataField>> TSQLDatenfelder::GetPublicFields() {
  try {
    std::vector<PublicDataField> fields;
    forEachRow(transaction(),
               QStringLiteral("SELECT EIGENSCHAFT_ID, GRUPPE, EIGENSCHAFT_NAME FROM EIGENSCHAFT WHERE PUBLICFLD = 0 "
                              "ORDER BY EIGENSCHAFT_ID"),
               {}, [&](const db::Cursor& row) {
                 fields.push_back({publicFieldName(text(row, 1), text(row, 2)), row.value(0).toInt()});
               });
    if (fields.empty()) return std::nullopt;
    return fields;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void TSQLDatenfelder::RefreshDefinitions() { definitions_.clear(); }

std::optional<TDatenfeld> TSQLDatenfelder::LoadDefinition(int EigenschaftId) {
  std::optional<TDatenfeld> found;
  forEachRow(transaction(), kSelectDefinitions + QStringLiteral("WHERE EIGENSCHAFT_ID = :ID"), {{"ID", EigenschaftId}},
             [&](const db::Cursor& row) { found = definitionOf(row); });
  if (found)
    for (const Preset& preset : LoadPresets(EigenschaftId)) found->Listitems.append(preset.value);
  return found;
}

// ---- customer-information fields ---------------------------------------------------

TDatenfeldListe TSQLDatenfelder::LoadCustomerInfoFields() {
  TDatenfeldListe fields;
  forEachRow(transaction(), kSelectDefinitions + QStringLiteral("WHERE GRUPPE IS NULL ORDER BY ") + captionOrder(), {},
             [&](const db::Cursor& row) { fields.push_back(definitionOf(row)); });
  return fields;
}

std::vector<TSQLDatenfelder::Preset> TSQLDatenfelder::LoadPresets(int EigenschaftId) {
  std::vector<Preset> presets;
  forEachRow(transaction(),
             QStringLiteral("SELECT EVALUE_ID, WERT FROM EVALUE WHERE EIGENSCHAFT_ID = :ID ORDER BY EVALUE_ID"),
             {{"ID", EigenschaftId}}, [&](const db::Cursor& row) {
               presets.push_back({row.value(0).toInt(), text(row, 1)});
             });
  return presets;
}

void TSQLDatenfelder::InsertPreset(int EigenschaftId, const QString& Value) {
  insertPresets(EigenschaftId, {Value});
  definitions_.clear();
  afterWrite();
}

void TSQLDatenfelder::UpdatePreset(int EvalueId, const QString& Value) {
  execute(transaction(), QStringLiteral("UPDATE EVALUE SET WERT = :WERT WHERE EVALUE_ID = :ID"),
          {{"WERT", Value}, {"ID", EvalueId}});
  definitions_.clear();
  afterWrite();
}

void TSQLDatenfelder::DeletePreset(int EvalueId) {
  execute(transaction(), QStringLiteral("DELETE FROM EVALUE WHERE EVALUE_ID = :ID"), {{"ID", EvalueId}});
  definitions_.clear();
  afterWrite();
}

// ---- the program's instance -------------------------------------------------------

TSQLDatenfelder* SQLDatenfelder() { return theInstance; }

void setSQLDatenfelder(TSQLDatenfelder* instance) { theInstance = instance; }

}  // namespace velmora::database
