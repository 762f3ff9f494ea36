#pragma once

#include "desk/datafields/datenfeld_gruppe.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace velmora::database {
class TSQLDatenfelder;
}

// The field list of one data-field group (its definitions, ordered by
// caption) with the builder of its controls, the fill for another address
// and the save of its values.
namespace velmora::desk {

class TDatenfeldBereich : public QObject {
  Q_OBJECT

 public:
  explicit TDatenfeldBereich(database::TSQLDatenfelder& sql, QObject* owner = nullptr);
  // The fields of a loaded field list.
  TDatenfeldBereich(database::TSQLDatenfelder& sql, const database::TDatenfeldListe& definitions,
                    QObject* owner = nullptr);
  ~TDatenfeldBereich() override;

  QString Gruppenname;
  QPointer<QWidget> Panel;
  TDatenfeldGruppe* Group;

  database::TSQLDatenfelder& sql() const { return sql_; }
  int count() const { return static_cast<int>(fields_.size()); }
  TDatenfeld* field(int index) const;
  TDatenfeld* fieldOfTag(int tag) const;

  // Appends a field that hands its value to WriteData when saved.
  TDatenfeld* AddField(const QString& Caption, const QString& GroupName, bool PublicField,
                       database::TFieldTyp FieldTyp);
  TDatenfeld* AddField(const database::TDatenfeld& definition);
  // Builds the controls (first pass always, second pass when asked) and
  // lays them out; false when building failed.
  bool ShowFields(bool SecondPass);
  // Fills the existing controls from the current reference; filling reports
  // no change. Errors are logged.
  void RefreshValues();
  // The same from values read before (by definition id).
  void RefreshValues(const QHash<int, QString>& values);
  bool ClearValues();
  // Hands every field's value to its OnWriteData; errors pass on.
  bool SyncValues();
  void WriteData(const QString& value, const QString& groupname, int DbId);
  QStringList GetCaptions() const;
  void ReplaceField(TDatenfeld* Old, std::unique_ptr<TDatenfeld> New);
  // The field leaves the list and is handed to the caller.
  std::unique_ptr<TDatenfeld> RemoveField(TDatenfeld* Field);

 private:
  std::vector<TDatenfeld*> fieldPointers() const;

  database::TSQLDatenfelder& sql_;
  std::vector<std::unique_ptr<TDatenfeld>> fields_;
};

}  // namespace velmora::desk
