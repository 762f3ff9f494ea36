#pragma once

#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_view.h"

#include <QDialog>

class QListWidget;

// The grid's column chooser ("Spalten bearbeiten"): every column of the
// table in view order, checked when shown, moved up and down to change the
// order. Main thread only.
namespace velmora::grid {

class GridColumnChooser : public QDialog {
  Q_OBJECT

 public:
  GridColumnChooser(const MemTable& table, const TableViewDefinition& view, QWidget* parent = nullptr);

  // The view with the chosen order and visibility (widths and the rest as given).
  TableViewDefinition view() const;

  QListWidget* list() const { return list_; }
  void moveUp(int row);
  void moveDown(int row);

 private:
  TableViewDefinition view_;
  QListWidget* list_ = nullptr;
};

}  // namespace velmora::grid
