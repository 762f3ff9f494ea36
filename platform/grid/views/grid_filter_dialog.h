#pragma once

#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_filter.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

// The grid's filter dialog: one line per condition (column, operator,
// value), whether all or any of them must hold, and whether the filter is
// on. Texts are the grid texts (grid_texts.h). Main thread only.
namespace velmora::grid {

class GridFilterDialog : public QDialog {
  Q_OBJECT

 public:
  GridFilterDialog(const MemTable& table, const TableFilter& filter, QWidget* parent = nullptr);

  // The filter as the dialog shows it now.
  TableFilter filter() const;

  int conditionCount() const { return static_cast<int>(lines_.size()); }
  void addCondition(const FilterCondition& condition);
  void removeCondition(int line);
  void clearConditions();

  // The editors of one line, for the tests.
  QComboBox* columnBox(int line) const { return lines_[static_cast<std::size_t>(line)].column; }
  QComboBox* operatorBox(int line) const { return lines_[static_cast<std::size_t>(line)].op; }
  QLineEdit* valueEdit(int line) const { return lines_[static_cast<std::size_t>(line)].value; }
  QComboBox* joinBox() const { return join_; }
  QCheckBox* activeBox() const { return active_; }

 private:
  struct Line {
    QWidget* row;
    QComboBox* column;
    QComboBox* op;
    QLineEdit* value;
  };

  const MemTable& table_;
  std::vector<Line> lines_;
  QVBoxLayout* conditions_ = nullptr;
  QComboBox* join_ = nullptr;
  QCheckBox* active_ = nullptr;
};

}  // namespace velmora::grid
