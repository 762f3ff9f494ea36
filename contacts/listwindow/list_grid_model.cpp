/*
 * Answers the display, decoration and tooltip roles of the status column itself and leaves every
 * other role and column to the base model, so the view gets a picture and a text in place of the
 * number.
 */
#include "contacts/listwindow/list_grid_model.h"

#include "contacts/listwindow/list_status_column.h"

namespace velmora::contacts {

QVariant ListGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::ToolTipRole)
    return CaptionedGridModel::data(index, role);
  // Stays -1 without a valid index or a table; a negative column or row hands the request to the
  // base class below.
  const int column = index.isValid() && table() ? tableColumn(index.column()) : -1;
  const int row = column >= 0 ? CaptionedGridModel::data(index, TableRowRole).toInt() : -1;
  if (row < 0 || table()->column(column).name.compare(QLatin1String(kStatusField), Qt::CaseInsensitive) != 0)
    return CaptionedGridModel::data(index, role);
  const int status = table()->isNull(row, column) ? 0 : static_cast<int>(table()->number(row, column));
  switch (role) {
    case Qt::DecorationRole: {
      const QPixmap picture = statusPicture(status);
      return picture.isNull() ? QVariant() : QVariant(picture);
    }
    case Qt::ToolTipRole: {
      const QString text = statusDescription(status);
      return text.isEmpty() ? QVariant() : QVariant(text);
    }
    // An empty text for the display role, so the number does not appear beside the picture.
    default: return QString();
  }
}

}  // namespace velmora::contacts
