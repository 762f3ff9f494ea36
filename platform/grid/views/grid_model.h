#pragma once

#include "platform/grid/grid_grouping.h"
#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_view.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

// The item model of a grid over an in-memory table and a view of it: the
// view's visible columns, and its rows filtered, sorted and grouped. A
// grouped view shows a group row before the rows of each group ("Ort: Köln
// (2)" in its first column, the group summaries under their columns); a
// collapsed group hides what lies below it. The footer summaries are read
// through footerText(). The table is shared and never written here; a new
// table (the complete list after its first rows) keeps the view.
namespace velmora::grid {

class GridModel : public QAbstractTableModel, public GridGrouping {
  Q_OBJECT

 public:
  enum Role {
    RowKindRole = Qt::UserRole + 100,  // RowKind
    TableRowRole,                      // the table row of a data row, -1 for a group row
    GroupLevelRole,                    // the level of a group row, -1 for a data row
    GroupExpandedRole,                 // bool, group rows only
  };
  enum class RowKind { Data, Group };

  explicit GridModel(QObject* parent = nullptr);

  void setTable(std::shared_ptr<const MemTable> table);
  // A new table with its rows already in the order of view(), as
  // computeViewRows(*table, view()) gives them: a worker thread can sort a
  // long list, and the model only lays the rows out.
  void setTableInOrder(std::shared_ptr<const MemTable> table, TableViewRows rows);
  const std::shared_ptr<const MemTable>& table() const { return table_; }
  // A view over the table; without one every column is shown as it is.
  void setView(const TableViewDefinition& view);
  const TableViewDefinition& view() const { return view_; }

  // The table column behind a model column.
  int tableColumn(int modelColumn) const;
  // The model column of a table column, -1 while it is not shown.
  int modelColumn(int tableColumn) const;

  RowKind rowKind(int row) const;
  int tableRow(int row) const;
  void setGroupExpanded(int row, bool expanded);
  void toggleGroup(int row);
  void setAllGroupsExpanded(bool expanded);

  // The footer summaries of a model column as shown ("SUM=1.234,50"),
  // several joined by a blank; empty without any.
  QString footerText(int modelColumn) const;
  // The rows that pass the filter (without group rows).
  int dataRowCount() const { return static_cast<int>(rows_.rows.size()); }
  const TableViewRows& viewRows() const { return rows_; }

  // The first row from `from` on whose shown text in the model column
  // starts with `text` (ignoring case); -1 without one. Reads the table
  // directly, which the incremental search of a long list needs.
  int firstRowStartingWith(int modelColumn, const QString& text, int from = 0) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  bool isGroupedBy(int column) const override;
  void setGroupedBy(int column, bool grouped) override;
  bool groupBoxVisible() const override { return groupBox_; }
  void setGroupBoxVisible(bool visible) override;
  bool footerVisible() const override { return view_.footerVisible; }
  void setFooterVisible(bool visible) override;
  bool groupFootersVisible() const override { return groupFooters_; }
  void setGroupFootersVisible(bool visible) override;

 Q_SIGNALS:
  // The view changed (sort, grouping, filter, columns, footer, group box).
  void viewChanged();

 private:
  struct DisplayRow {
    RowKind kind;
    int index;  // the table row, or the group's number in groups_
  };
  struct GroupRef {
    const RowGroup* group;
    QString path;  // the values from the top group down, to keep a group's collapsed state
  };

  void rebuild(TableViewRows* ordered = nullptr);
  void layoutRows(const std::vector<RowGroup>& groups, const QString& parentPath);
  QVariant groupData(const GroupRef& group, int column, int role) const;

  std::shared_ptr<const MemTable> table_;
  TableViewDefinition view_;
  bool viewSet_ = false;
  TableViewRows rows_;
  std::vector<int> columns_;
  std::vector<DisplayRow> display_;
  std::vector<GroupRef> groups_;
  QSet<QString> collapsed_;
  bool groupBox_ = false;
  bool groupFooters_ = true;
};

}  // namespace velmora::grid
