#pragma once

#include "platform/grid/views/grid_model.h"

#include <QHash>
#include <QString>

#include <functional>

// A grid model whose column headers come from a caption function over the
// table column (the list window's captions, the add-on tabs' captions)
// rather than from the table's own column names.
namespace velmora::contacts {

class CaptionedGridModel : public grid::GridModel {
  Q_OBJECT

 public:
  using CaptionOf = std::function<QString(const grid::MemTable& table, int tableColumn)>;
  explicit CaptionedGridModel(CaptionOf captionOf, QObject* parent = nullptr)
      : GridModel(parent), captionOf_(std::move(captionOf)) {}

  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && table() && section >= 0 && section < columnCount())
      return captionOf_(*table(), tableColumn(section));
    return GridModel::headerData(section, orientation, role);
  }

 private:
  CaptionOf captionOf_;
};

}  // namespace velmora::contacts
