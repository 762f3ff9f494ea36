#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

// The extra merge fields of serial letters that scripts register: one
// TOutPutField a column (caption, source column, table, line break, whether
// it belongs to the contact person), and TOutPutFields, the registered ones
// in registration order with the distinct table names. The merge data
// source reads Count, the display names and the indexed values of the
// program's instance. The fields are not owned: the script made them.
namespace velmora::scripting {

class TOutPutField : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString DisplayName MEMBER DisplayName)
  Q_PROPERTY(QString FieldName MEMBER FieldName)
  Q_PROPERTY(bool LineBreak MEMBER LineBreak)
  Q_PROPERTY(bool PersonRelatedField MEMBER PersonRelatedField)
  Q_PROPERTY(int TableId MEMBER TableId)

 public:
  using QObject::QObject;

  QString DisplayName;
  QString FieldName;
  bool LineBreak = false;
  bool PersonRelatedField = false;
  int TableId = 0;
};

class TOutPutFields : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ GetCount)

 public:
  using QObject::QObject;

  // Appends the field and its table name (unless known); false for nil.
  Q_INVOKABLE bool RegisterField(QObject* field);
  // Forgets every field and table name (the lists are "nil" again).
  Q_INVOKABLE void Clear();
  int GetCount() const { return registered() ? int(fields_->size()) : 0; }

  // The fields of that table id in registration order; nothing when no
  // field is registered.
  std::optional<QList<TOutPutField*>> GetByTable(int tableId) const;
  // The display names; nothing when no field is registered.
  std::optional<QStringList> GetDisPlayNameList() const;
  // The display names joined by ";".
  Q_INVOKABLE QString GetDisplayColumnList() const;
  // The field names joined by ","; with a table name only those whose own
  // table name is that one.
  Q_INVOKABLE QString GetFieldNameList(const QString& tableName) const;
  // The distinct table names, in first-registration order; nothing while
  // no field is registered.
  const std::optional<QStringList>& RegTables() const { return tables_; }

  // The indexed values; an index outside the list gives "" or false.
  QString Fields(int index) const;
  QString FieldTable(int index) const;
  QString FieldDisplayName(int index) const;
  bool FieldPersonRelated(int index) const;
  bool FieldBreak(int index) const;

 private:
  bool registered() const { return fields_.has_value(); }
  // The live fields (a field the script freed drops out).
  QList<TOutPutField*> live() const;
  const TOutPutField* at(int index) const;

  std::optional<QList<QPointer<TOutPutField>>> fields_;
  std::optional<QStringList> tables_;
};

}  // namespace velmora::scripting
