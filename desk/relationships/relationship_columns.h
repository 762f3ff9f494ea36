#pragma once

#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"

#include <QString>

class QTableView;

// The columns of the card's relationship list over SQL_RELATIONSHIP: the
// dataset's fields plus the computed "Firma / Name".
namespace velmora::desk {

// "Firma / Name" of a row: PERSONNAME when ID3 names a contact person (not
// null and above -1), otherwise FIRMA, a blank and FIRMA2.
QString relationshipDisplayName(const db::Value& Id3, const QString& PersonName, const QString& Firma,
                                const QString& Firma2);

class RelationshipColumns : public dataset::DatasetModel {
  Q_OBJECT

 public:
  using DatasetModel::DatasetModel;

  // The computed column comes after the dataset's fields.
  int computedColumn() const { return DatasetModel::columnCount(); }

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

// Shows the list's columns in the view: "Firma / Name" and "Beziehung";
// ID3, PERSONNAME, "Firma/Name" (FIRMA) and FIRMA2 are hidden columns the
// grid's header menu can show.
void showRelationshipColumns(QTableView& view, RelationshipColumns& model);

}  // namespace velmora::desk
