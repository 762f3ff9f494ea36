#pragma once

#include "contacts/listwindow/captioned_grid_model.h"

// The model of the address grid: the list's captions, and the status column
// as pictures with their descriptions as tooltips instead of numbers.
namespace velmora::contacts {

class ListGridModel : public CaptionedGridModel {
  Q_OBJECT

 public:
  using CaptionedGridModel::CaptionedGridModel;

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace velmora::contacts
