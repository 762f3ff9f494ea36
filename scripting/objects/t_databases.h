#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// vmDatabase: extra columns of the order and contact-person tables, the
// selection fields of script-made search forms, binding controls of script
// forms to fields, calculated and lookup fields, and the tenant switch and
// login. Errors of its methods are logged with the routine's name and the
// script goes on (the tenant and login members excepted, which raise while
// their parts are missing).
namespace velmora::scripting {

struct DesktopScriptContext;

// A control of a script-made form that filters a table (TSelectionField).
class TSelectionField : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* Control MEMBER Control)
  Q_PROPERTY(QString FieldName MEMBER FieldName)
  Q_PROPERTY(int TableId MEMBER TableId)

 public:
  using QObject::QObject;

  QObject* Control = nullptr;
  QString FieldName;
  int TableId = 0;
};

class TDatabases : public QObject {
  Q_OBJECT

 public:
  explicit TDatabases(const DesktopScriptContext& context, QObject* parent = nullptr);

  // Adds the column Name (or "Name=Label") to the table of TableId unless
  // it exists, and makes it a field of the dataset. A second registration
  // of the same field does nothing.
  Q_INVOKABLE void RegisterField(const QString& Name, int FieldType, int TableId);
  Q_INVOKABLE void SetField(const QString& FieldName, QObject* Control, int TableId);
  Q_INVOKABLE void SetSelectionField(QObject* SelectionField);
  Q_INVOKABLE bool CheckSelection(int TableId);
  Q_INVOKABLE void ClearSelection();
  Q_INVOKABLE QString GetTableName(int TableId) const;
  Q_INVOKABLE void CreateAggregateField(const QString& FieldName, int FieldType, int Size, int TableId);
  Q_INVOKABLE void ChangeDatabase(int Index, bool SaveOptions);
  Q_INVOKABLE void Login(const QString& DbName);
  Q_INVOKABLE int GetDatabaseId(const QString& ServerName);

  // The lookup field (an existing field of that name as it is) as a
  // TField; nil on an error.
  Q_INVOKABLE QObject* CreateLookupField(const QString& FieldName, int FieldType, int TableId, int LookupTableId,
                                         const QString& KeyFields, const QString& LookupKeyFields,
                                         const QString& LookupResultField);

  const QList<QPointer<TSelectionField>>& SelectionFields() const { return selectionFields_; }
  // "TABLE.FIELD" of every field registered by RegisterField.
  const QStringList& RegisteredFields() const { return registeredFields_; }

 private:
  void registerField(const QString& name, int fieldType, int tableId);
  const DesktopScriptContext& context_;
  QList<QPointer<TSelectionField>> selectionFields_;
  QStringList registeredFields_;
};

// The column type text of RegisterField by field type; empty for an unknown type.
QString registeredColumnType(int fieldType);

}  // namespace velmora::scripting
