/*
 * Builds the context menu of a table view's column headers anew for each right click and keeps no
 * state in the menu itself. Chosen alignments live in the view's item delegate, the columns hidden
 * by the user in a property of the view, and grouping and footers in the model. Building the menu
 * reads these places to enable and check the entries; the handlers look them up again when an
 * entry is used, and they are connected with the view as context, so they end with it.
 */
#include "platform/grid/grid_header_menu.h"

#include "platform/grid/grid_grouping.h"
#include "platform/grid/grid_texts.h"

#include <QActionGroup>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableView>

namespace velmora::grid {

namespace {

// Draws each column with the alignment chosen in the header menu.
class ColumnAlignment : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Keyed by the model's column, so a choice stays with its column when the header is rearranged.
  // A column without an entry keeps the alignment that the base class takes from the model.
  QHash<int, Qt::Alignment> chosen;

 protected:
  // The base class fills in the whole option, including an alignment, so it has to run first. The
  // choice holds only the horizontal part; without the added vertical flag the text would lose its
  // centring in the row.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (auto found = chosen.constFind(index.column()); found != chosen.constEnd())
      option->displayAlignment = *found | Qt::AlignVCenter;
  }
};

// Null when the view uses another delegate; callers then disable the alignment entries or report
// left.
ColumnAlignment* alignmentOf(const QTableView& view) { return dynamic_cast<ColumnAlignment*>(view.itemDelegate()); }

// The columns hidden through the menu, so that it can offer them again
// (columns the program hides are not the user's to show).
constexpr const char* kHiddenByUser = "gridHiddenByUser";

// A view on which the property was never set gives an empty list.
QList<int> hiddenByUser(const QTableView& view) { return view.property(kHiddenByUser).value<QList<int>>(); }

void setHiddenByUser(QTableView& view, const QList<int>& columns) {
  view.setProperty(kHiddenByUser, QVariant::fromValue(columns));
}

// Counts a column as hidden no matter whether the user or the program hid it.
int visibleColumns(const QTableView& view) {
  int count = 0;
  for (int column = 0; column < view.horizontalHeader()->count(); ++column)
    count += view.isColumnHidden(column) ? 0 : 1;
  return count;
}

QAction* addEntry(QMenu& menu, GridText text, bool enabled) {
  QAction* entry = menu.addAction(gridText(text));
  entry->setEnabled(enabled);
  return entry;
}

// Looks only at the view's own model. A proxy model placed in front of a grouping model has to
// implement the interface itself, or the entries stay disabled.
GridGrouping* groupingOf(const QTableView& view) { return dynamic_cast<GridGrouping*>(view.model()); }

// A checkable entry of the grouping model: disabled when the view's model
// has none; its toggle goes to the model.
void addGroupingEntry(QMenu& menu, QTableView& view, GridText text, bool (GridGrouping::*get)() const,
                      void (GridGrouping::*set)(bool)) {
  GridGrouping* grouping = groupingOf(view);
  QAction* entry = addEntry(menu, text, grouping != nullptr);
  entry->setCheckable(grouping != nullptr);
  if (grouping == nullptr) return;
  // Set before the connection is made, so that showing the present state does not call the setter.
  entry->setChecked((grouping->*get)());
  QObject::connect(entry, &QAction::toggled, &view, [&view, set](bool on) {
    // Asks for the model again, since the view may have been given another one after the menu was
    // built.
    if (GridGrouping* g = groupingOf(view)) (g->*set)(on);
  });
}

void addAlignmentMenu(QMenu& menu, QTableView& view, int column) {
  QMenu* alignment = menu.addMenu(gridText(GridText::HeaderMenuAlignment));
  ColumnAlignment* delegate = alignmentOf(view);
  alignment->setEnabled(delegate != nullptr);
  // An action group is exclusive by default, so checking one alignment clears the other two.
  auto* group = new QActionGroup(alignment);
  const Qt::Alignment current = gridColumnAlignment(view, column);
  const struct {
    GridText text;
    Qt::Alignment alignment;
  } choices[] = {{GridText::HeaderMenuAlignLeft, Qt::AlignLeft},
                 {GridText::HeaderMenuAlignRight, Qt::AlignRight},
                 {GridText::HeaderMenuAlignCenter, Qt::AlignHCenter}};
  for (const auto& choice : choices) {
    QAction* entry = addEntry(*alignment, choice.text, true);
    entry->setCheckable(true);
    entry->setChecked(current == choice.alignment);
    group->addAction(entry);
    // Uses triggered, not toggled: toggled would also fire for the entry that loses its check
    // mark, and its handler would store the old alignment.
    QObject::connect(entry, &QAction::triggered, &view, [&view, column, a = choice.alignment] {
      if (ColumnAlignment* d = alignmentOf(view)) d->chosen[column] = a;
      // The view does not notice a change inside its delegate, so the repaint has to be requested.
      view.viewport()->update();
    });
  }
}

void addColumnChooser(QMenu& menu, QTableView& view) {
  QMenu* chooser = menu.addMenu(gridText(GridText::HeaderMenuFieldChooser));
  // Lists the columns in the order in which they were hidden.
  const QList<int> hidden = hiddenByUser(view);
  chooser->setEnabled(!hidden.isEmpty());
  for (const int column : hidden) {
    QAction* entry = chooser->addAction(view.model()->headerData(column, Qt::Horizontal).toString());
    QObject::connect(entry, &QAction::triggered, &view, [&view, column] {
      // Reads the list afresh instead of capturing the one from building the menu, so changes made
      // in between are not overwritten.
      QList<int> stillHidden = hiddenByUser(view);
      stillHidden.removeAll(column);
      setHiddenByUser(view, stillHidden);
      view.setColumnHidden(column, false);
    });
  }
}

}  // namespace

// Call it once for each view: a second call keeps the delegate but connects a second handler, and
// the menu would open twice. A different delegate set on the view before is replaced.
void installGridHeaderMenu(QTableView& view) {
  // The view does not take ownership of a delegate through setItemDelegate; the parent given here
  // does that.
  if (alignmentOf(view) == nullptr) view.setItemDelegate(new ColumnAlignment(&view));
  QHeaderView* header = view.horizontalHeader();
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(header, &QHeaderView::customContextMenuRequested, &view, [&view, header](const QPoint& at) {
    const int column = header->logicalIndexAt(at);
    // The index is -1 when the click lies beside the last column.
    if (column < 0) return;
    // The temporary pointer keeps the menu alive until exec returns, and then deletes it.
    gridHeaderMenu(view, column)->exec(header->mapToGlobal(at));
  });
}

std::unique_ptr<QMenu> gridHeaderMenu(QTableView& view, int column) {
  auto menu = std::make_unique<QMenu>();
  const bool sorts = view.isSortingEnabled();
  QObject::connect(addEntry(*menu, GridText::HeaderMenuSortAscending, sorts), &QAction::triggered, &view,
                   [&view, column] { view.sortByColumn(column, Qt::AscendingOrder); });
  QObject::connect(addEntry(*menu, GridText::HeaderMenuSortDescending, sorts), &QAction::triggered, &view,
                   [&view, column] { view.sortByColumn(column, Qt::DescendingOrder); });
  menu->addSeparator();
  GridGrouping* grouping = groupingOf(view);
  // Built here and not through addGroupingEntry, because its getter and setter take the column as
  // well.
  QAction* groupBy = addEntry(*menu, GridText::HeaderMenuGroupByThisField, grouping != nullptr);
  if (grouping != nullptr) {
    groupBy->setCheckable(true);
    groupBy->setChecked(grouping->isGroupedBy(column));
    QObject::connect(groupBy, &QAction::toggled, &view, [&view, column](bool on) {
      if (GridGrouping* g = groupingOf(view)) g->setGroupedBy(column, on);
    });
  }
  addGroupingEntry(*menu, view, GridText::HeaderMenuGroupByBox, &GridGrouping::groupBoxVisible,
                   &GridGrouping::setGroupBoxVisible);
  menu->addSeparator();
  addAlignmentMenu(*menu, view, column);
  menu->addSeparator();
  // Disabled for the last visible column: without any header section there would be no place left
  // to open this menu and bring a column back.
  QObject::connect(addEntry(*menu, GridText::HeaderMenuRemoveThisColumn, visibleColumns(view) > 1), &QAction::triggered,
                   &view, [&view, column] {
                     QList<int> hidden = hiddenByUser(view);
                     // Keeps a column from being listed twice in the chooser.
                     if (!hidden.contains(column)) hidden.append(column);
                     setHiddenByUser(view, hidden);
                     view.setColumnHidden(column, true);
                   });
  addColumnChooser(*menu, view);
  menu->addSeparator();
  QObject::connect(addEntry(*menu, GridText::HeaderMenuBestFit, true), &QAction::triggered, &view,
                   [&view, column] { view.resizeColumnToContents(column); });
  QObject::connect(addEntry(*menu, GridText::HeaderMenuBestFitAllColumns, true), &QAction::triggered, &view,
                   [&view] { view.resizeColumnsToContents(); });
  menu->addSeparator();
  addGroupingEntry(*menu, view, GridText::HeaderMenuFooter, &GridGrouping::footerVisible,
                   &GridGrouping::setFooterVisible);
  addGroupingEntry(*menu, view, GridText::HeaderMenuGroupFooters, &GridGrouping::groupFootersVisible,
                   &GridGrouping::setGroupFootersVisible);
  return menu;
}

Qt::Alignment gridColumnAlignment(const QTableView& view, int column) {
  const ColumnAlignment* delegate = alignmentOf(view);
  // Left is only the answer for a column without a choice; it is not stored in the delegate.
  return delegate != nullptr ? delegate->chosen.value(column, Qt::AlignLeft) : Qt::AlignLeft;
}

}  // namespace velmora::grid
