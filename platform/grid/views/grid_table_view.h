#pragma once

#include "platform/grid/views/grid_model.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QTableView;

// A grid's table view: the table of a GridModel with the grid's header menu,
// group rows that open and close on a click (or Enter), a group box above
// the table naming the grouped columns, and the footer below it with the
// footer summaries under their columns. Main thread only.
namespace velmora::grid {

class GridFooter;
class GroupKeys;

class GridTableView : public QWidget {
  Q_OBJECT

 public:
  explicit GridTableView(QWidget* parent = nullptr);

  void setModel(GridModel* model);
  GridModel* model() const { return model_; }
  QTableView* tableView() const { return table_; }
  // What the footer shows under each model column (empty texts included);
  // empty while the footer is hidden.
  QStringList footerTexts() const;
  bool footerShown() const;
  // The group box's text ("Ort › Firma", or the hint without groups);
  // empty while the box is hidden.
  QString groupBoxText() const;

  // Applies the view's column widths to the table and reads them back.
  void applyColumnWidths();
  void storeColumnWidths();

 private:
  void viewChanged();

  GridModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  GridFooter* footer_ = nullptr;
  QLabel* groupBox_ = nullptr;
  GroupKeys* groupKeys_ = nullptr;
};

}  // namespace velmora::grid
