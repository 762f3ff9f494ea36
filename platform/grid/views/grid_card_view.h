#pragma once

#include "platform/grid/views/grid_model.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>

#include <utility>
#include <vector>

// The card view of a grid: one card per row the grid's model shows (group
// rows left out), each card the visible columns that are not grouped, as
// caption and value one under the other.
namespace velmora::grid {

class GridCardModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The card's fields as a list of {caption, value} string pairs.
  static constexpr int FieldsRole = Qt::UserRole + 200;
  static constexpr int TableRowRole = Qt::UserRole + 201;

  explicit GridCardModel(GridModel* grid, QObject* parent = nullptr);

  std::vector<std::pair<QString, QString>> fields(int card) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  void rebuild();

  QPointer<GridModel> grid_;
  std::vector<int> rows_;     // table rows, in the grid's order
  std::vector<int> columns_;  // table columns on a card
};

class GridCardView : public QListView {
  Q_OBJECT

 public:
  explicit GridCardView(QWidget* parent = nullptr);
  void setGridModel(GridModel* grid);
  GridCardModel* cardModel() const { return cards_; }

 private:
  GridCardModel* cards_ = nullptr;
};

}  // namespace velmora::grid
