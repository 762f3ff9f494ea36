/*
 * Flattens a table and a view definition into one list of display rows, so that Qt views can
 * address group rows and data rows by a plain row number. A new table or view goes through
 * rebuild(), which prunes the view, computes the rows and fills display_, with layoutRows()
 * walking the groups when there are any. data() looks a row up in display_ and reads the table or
 * asks groupData(). Opening and closing groups lays out the kept rows_ again without computing
 * them anew. groups_ points into rows_, so the two must change together.
 */
#include "platform/grid/views/grid_model.h"

#include "platform/grid/memtable/cell_text.h"

#include <QFont>
#include <QPalette>

#include <algorithm>

namespace velmora::grid {

namespace {

bool isNumberKind(ColumnKind kind) {
  return kind == ColumnKind::Integer || kind == ColumnKind::Decimal || kind == ColumnKind::Currency;
}

}  // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::setTable(std::shared_ptr<const MemTable> table) {
  beginResetModel();
  table_ = std::move(table);
  // Until setView() has run once, the default view follows each new table; after that the chosen
  // view stays and rebuild() only fits it to the table.
  if (!viewSet_ && table_) view_ = defaultViewOf(*table_);
  rebuild();
  endResetModel();
}

void GridModel::setTableInOrder(std::shared_ptr<const MemTable> table, TableViewRows rows) {
  beginResetModel();
  table_ = std::move(table);
  if (!viewSet_ && table_) view_ = defaultViewOf(*table_);
  // The address of the by-value parameter lets rebuild() move the rows out instead of copying
  // them; they must index this same table.
  rebuild(&rows);
  endResetModel();
}

void GridModel::setView(const TableViewDefinition& view) {
  beginResetModel();
  view_ = view;
  viewSet_ = true;
  rebuild();
  endResetModel();
  Q_EMIT viewChanged();
}

int GridModel::tableColumn(int modelColumn) const {
  return modelColumn >= 0 && modelColumn < static_cast<int>(columns_.size())
             ? columns_[static_cast<std::size_t>(modelColumn)]
             : -1;
}

// With columns_ = {2, 0}, table column 0 is model column 1, and table column 1, which is not
// shown, gives -1.
int GridModel::modelColumn(int tableColumn) const {
  const auto found = std::find(columns_.begin(), columns_.end(), tableColumn);
  return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

void GridModel::rebuild(TableViewRows* ordered) {
  display_.clear();
  // These entries point into rows_.groups and would dangle once rows_ is replaced.
  groups_.clear();
  rows_ = {};
  columns_.clear();
  if (!table_) return;
  // Columns and conditions of another table's layout are left out.
  const auto valid = [this](int column) { return column >= 0 && column < table_->columnCount(); };
  // Pruning comes before computing, since footer and group summaries are later matched to their
  // results by position. It edits view_ itself, so a dropped entry does not return with a later,
  // wider table.
  std::erase_if(view_.columns, [&](const ViewColumn& c) { return !valid(c.column); });
  std::erase_if(view_.sort, [&](const SortKey& k) { return !valid(k.column); });
  std::erase_if(view_.groupColumns, [&](int c) { return !valid(c); });
  std::erase_if(view_.footerSummaries, [&](const SummarySpec& s) { return !valid(s.column); });
  std::erase_if(view_.groupSummaries, [&](const SummarySpec& s) { return !valid(s.column); });
  std::erase_if(view_.filter.conditions, [&](const FilterCondition& c) { return !valid(c.column); });
  columns_ = visibleColumns(view_);
  rows_ = ordered != nullptr ? std::move(*ordered) : computeViewRows(*table_, view_);
  if (rows_.groups.empty()) {
    display_.reserve(rows_.rows.size());
    for (const int row : rows_.rows) display_.push_back({RowKind::Data, row});
  } else {
    layoutRows(rows_.groups, QString());
  }
}

void GridModel::layoutRows(const std::vector<RowGroup>& groups, const QString& parentPath) {
  for (const RowGroup& group : groups) {
    // The path names a group by column and value at each level, for example \x1f1=Köln\x1f0=Alpha
    // for Alpha inside Köln. Equal values under different parents thus collapse separately, and
    // the state survives a rebuild because collapsed_ holds no pointers or row numbers.
    const QString path = parentPath + u'\x1f' + QString::number(group.column) + u'=' + group.valueText;
    display_.push_back({RowKind::Group, static_cast<int>(groups_.size())});
    groups_.push_back({&group, path});
    // A collapsed group keeps its own row, but nothing below it enters display_ or groups_.
    if (collapsed_.contains(path)) continue;
    if (group.children.empty()) {
      for (const int row : group.rows) display_.push_back({RowKind::Data, row});
    } else {
      layoutRows(group.children, path);
    }
  }
}

GridModel::RowKind GridModel::rowKind(int row) const { return display_[static_cast<std::size_t>(row)].kind; }

int GridModel::tableRow(int row) const {
  const DisplayRow& d = display_[static_cast<std::size_t>(row)];
  return d.kind == RowKind::Data ? d.index : -1;
}

void GridModel::setGroupExpanded(int row, bool expanded) {
  if (row < 0 || row >= rowCount() || rowKind(row) != RowKind::Group) return;
  // A reference into groups_, so collapsed_ has to be updated before groups_ is cleared below.
  const QString& path = groups_[static_cast<std::size_t>(display_[static_cast<std::size_t>(row)].index)].path;
  if (expanded == !collapsed_.contains(path)) return;
  beginResetModel();
  if (expanded)
    collapsed_.remove(path);
  else
    collapsed_.insert(path);
  display_.clear();
  groups_.clear();
  layoutRows(rows_.groups, QString());
  endResetModel();
}

void GridModel::toggleGroup(int row) {
  if (row < 0 || row >= rowCount() || rowKind(row) != RowKind::Group) return;
  setGroupExpanded(row, !data(index(row, 0), GroupExpandedRole).toBool());
}

void GridModel::setAllGroupsExpanded(bool expanded) {
  beginResetModel();
  collapsed_.clear();
  display_.clear();
  groups_.clear();
  // Laid out fully open first: layoutRows() does not descend into collapsed groups, so only now
  // does groups_ list the groups of every level. Their paths are collected for the second layout,
  // which leaves just the top level.
  layoutRows(rows_.groups, QString());
  if (!expanded) {
    for (const GroupRef& group : groups_) collapsed_.insert(group.path);
    display_.clear();
    groups_.clear();
    layoutRows(rows_.groups, QString());
  }
  endResetModel();
}

QString GridModel::footerText(int modelColumn) const {
  QStringList texts;
  const int column = tableColumn(modelColumn);
  // Specs and results pair up by position. Without a table rows_.footer is empty, so table_ is not
  // dereferenced.
  for (std::size_t i = 0; i < view_.footerSummaries.size() && i < rows_.footer.size(); ++i)
    if (view_.footerSummaries[i].column == column)
      texts.append(summaryText(*table_, view_.footerSummaries[i], rows_.footer[i]));
  return texts.join(u' ');
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(display_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::groupData(const GroupRef& ref, int column, int role) const {
  const RowGroup& group = *ref.group;
  switch (role) {
    case Qt::DisplayRole: {
      QStringList texts;
      if (groupFooters_)
        for (std::size_t i = 0; i < view_.groupSummaries.size() && i < group.summaries.size(); ++i)
          if (view_.groupSummaries[i].column == tableColumn(column))
            texts.append(summaryText(*table_, view_.groupSummaries[i], group.summaries[i]));
      if (column == 0) {
        // The first column names the group; its own summaries follow.
        const QString caption = table_->column(group.column).title();
        // Put in front of the summaries: a group at level 1 with 2 rows reads "    Ort: Köln (2)",
        // indented by four blanks per level.
        texts.prepend(QString(group.level * 4, u' ') + caption + QStringLiteral(": ") + group.valueText +
                      QStringLiteral(" (") + QString::number(group.rows.size()) + u')');
      }
      return texts.isEmpty() ? QVariant() : QVariant(texts.join(u' '));
    }
    case Qt::FontRole: {
      QFont font;
      font.setBold(true);
      return font;
    }
    case Qt::BackgroundRole: return QPalette().alternateBase();
    case RowKindRole: return static_cast<int>(RowKind::Group);
    case TableRowRole: return -1;
    case GroupLevelRole: return group.level;
    case GroupExpandedRole: return !collapsed_.contains(ref.path);
    default: return {};
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  // isValid() rules out negative positions; the upper bounds catch an index kept from a longer
  // layout.
  if (!index.isValid() || !table_ || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const DisplayRow& d = display_[static_cast<std::size_t>(index.row())];
  if (d.kind == RowKind::Group) return groupData(groups_[static_cast<std::size_t>(d.index)], index.column(), role);
  const int column = tableColumn(index.column());
  switch (role) {
    case Qt::DisplayRole: return cellDisplayText(*table_, d.index, column);
    case Qt::EditRole: return table_->value(d.index, column);
    case Qt::TextAlignmentRole:
      return isNumberKind(table_->column(column).kind) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case RowKindRole: return static_cast<int>(RowKind::Data);
    case TableRowRole: return d.index;
    case GroupLevelRole: return -1;
    default: return {};
  }
}

int GridModel::firstRowStartingWith(int modelColumn, const QString& text, int from) const {
  const int column = tableColumn(modelColumn);
  if (!table_ || column < 0) return -1;
  for (int row = std::max(from, 0); row < rowCount(); ++row) {
    const DisplayRow& d = display_[static_cast<std::size_t>(row)];
    // Compares the same text that data() shows. In the first column a group row starts with its
    // column title, so typing Köln does not find the row "Ort: Köln (2)".
    const QString shown =
        d.kind == RowKind::Group
            ? groupData(groups_[static_cast<std::size_t>(d.index)], modelColumn, Qt::DisplayRole).toString()
            : cellDisplayText(*table_, d.index, column);
    if (shown.startsWith(text, Qt::CaseInsensitive)) return row;
  }
  return -1;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !table_) return {};
  const int column = tableColumn(section);
  return column < 0 ? QVariant() : QVariant(table_->column(column).title());
}

void GridModel::sort(int column, Qt::SortOrder order) {
  const int tc = tableColumn(column);
  if (tc < 0) return;
  TableViewDefinition view = view_;
  // The single key replaces earlier ones and names the table column, so it stays right when the
  // shown columns change.
  view.sort = {SortKey{tc, order}};
  setView(view);
}

bool GridModel::isGroupedBy(int column) const {
  const int tc = tableColumn(column);
  return std::find(view_.groupColumns.begin(), view_.groupColumns.end(), tc) != view_.groupColumns.end();
}

void GridModel::setGroupedBy(int column, bool grouped) {
  const int tc = tableColumn(column);
  if (tc < 0 || grouped == isGroupedBy(column)) return;
  TableViewDefinition view = view_;
  if (grouped)
    view.groupColumns.push_back(tc);
  else
    std::erase(view.groupColumns, tc);
  setView(view);
}

void GridModel::setGroupBoxVisible(bool visible) {
  groupBox_ = visible;
  Q_EMIT viewChanged();
}

void GridModel::setFooterVisible(bool visible) {
  // The group footers follow the footer; the menu can switch them apart.
  view_.footerVisible = visible;
  setGroupFootersVisible(visible);
}

void GridModel::setGroupFootersVisible(bool visible) {
  groupFooters_ = visible;
  // Only texts in group rows change, not the number of rows, so dataChanged keeps selection and
  // scroll position where a reset would not. Without rows index(0, 0) would be invalid.
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  Q_EMIT viewChanged();
}

}  // namespace velmora::grid
