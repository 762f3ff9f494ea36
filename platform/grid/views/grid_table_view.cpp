/*
 * Stacks a group box label, a QTableView and a painted footer, and keeps all three in step with
 * one GridModel. The model holds the state: viewChanged() pulls visibility, captions and sort from
 * it, while clicks and keys on group rows ask it to toggle. The footer has no items of its own and
 * takes its geometry from the table's header each time it paints. Dragged order and widths live in
 * the header until storeColumnWidths() writes them into the view.
 */
#include "platform/grid/views/grid_table_view.h"

#include "platform/grid/grid_header_menu.h"
#include "platform/grid/grid_texts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::grid {

// The footer line: each model column's footer text, drawn under the
// column's header section and following it when columns move or scroll.
class GridFooter : public QWidget {
 public:
  explicit GridFooter(QTableView& table, QWidget* parent) : QWidget(parent), table_(table) {
    setFixedHeight(fontMetrics().height() + 8);
    QHeaderView* header = table.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
  }

  // Not owned; null until GridTableView::setModel() sets it.
  GridModel* model = nullptr;

  QStringList texts() const {
    QStringList all;
    if (model == nullptr) return all;
    for (int column = 0; column < model->columnCount(); ++column) all.append(model->footerText(column));
    return all;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (model == nullptr) return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QHeaderView* header = table_.horizontalHeader();
    // Section positions count from the header's viewport, which begins after the row header and
    // the frame. With a row header 30 wide, a frame of 1 and a section at 120, the cell starts at
    // 151.
    const int offset = table_.verticalHeader()->isVisible() ? table_.verticalHeader()->width() : 0;
    for (int column = 0; column < model->columnCount(); ++column) {
      if (header->isSectionHidden(column)) continue;
      const QRect cell(offset + header->sectionViewportPosition(column) + table_.frameWidth(), 0,
                       header->sectionSize(column), height());
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
      painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, model->footerText(column));
    }
  }

 private:
  QTableView& table_;
};

// Opens and closes group rows with Enter or the space bar.
class GroupKeys : public QObject {
 public:
  using QObject::QObject;
  GridModel* model = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* view = qobject_cast<QTableView*>(watched);
    if (event->type() == QEvent::KeyPress && view != nullptr && model != nullptr) {
      const auto key = static_cast<QKeyEvent*>(event)->key();
      const int row = view->currentIndex().row();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && row >= 0 &&
          model->rowKind(row) == GridModel::RowKind::Group) {
        model->toggleGroup(row);
        // The toggle resets the model and with it the current index. The group keeps its row
        // number, since only rows below it come or go.
        view->setCurrentIndex(model->index(row, 0));
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

GridTableView::GridTableView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  groupBox_ = new QLabel(this);
  groupBox_->setObjectName(QStringLiteral("groupBox"));
  groupBox_->setMargin(6);
  groupBox_->hide();
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("table"));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSortingEnabled(true);
  table_->horizontalHeader()->setSectionsMovable(true);
  table_->verticalHeader()->hide();
  // Needs table_ already built, as the constructor connects to its header and scroll bar.
  footer_ = new GridFooter(*table_, this);
  footer_->hide();
  layout->addWidget(groupBox_);
  layout->addWidget(table_, 1);
  layout->addWidget(footer_);
  installGridHeaderMenu(*table_);
  auto* keys = new GroupKeys(this);
  table_->installEventFilter(keys);
  groupKeys_ = keys;
  connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (model_ != nullptr && index.isValid() && model_->rowKind(index.row()) == GridModel::RowKind::Group)
      model_->toggleGroup(index.row());
  });
}

void GridTableView::setModel(GridModel* model) {
  // Otherwise the previous model would go on driving this widget; it must still exist at this
  // point.
  if (model_ != nullptr) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  table_->setModel(model);
  footer_->model = model;
  groupKeys_->model = model;
  if (model == nullptr) return;
  connect(model, &GridModel::viewChanged, this, &GridTableView::viewChanged);
  // setTable() resets the model without viewChanged(), and the sums may differ then.
  connect(model, &QAbstractItemModel::modelReset, this, [this] { footer_->update(); });
  viewChanged();
  applyColumnWidths();
}

void GridTableView::viewChanged() {
  if (model_ == nullptr) return;
  footer_->setVisible(model_->footerVisible());
  footer_->update();
  groupBox_->setVisible(model_->groupBoxVisible());
  QStringList captions;
  for (const int column : model_->view().groupColumns) captions.append(model_->table()->column(column).title());
  groupBox_->setText(captions.isEmpty() ? gridText(GridText::GridGroupByBoxHint)
                                        : captions.join(QStringLiteral(" › ")));
  // The sort the model keeps, shown in the header.
  const auto& sort = model_->view().sort;
  // The header shows one sort column, so only the first key counts here; while its column is not
  // shown, the indicator stays as it was.
  if (!sort.empty() && model_->modelColumn(sort.front().column) >= 0)
    table_->horizontalHeader()->setSortIndicator(model_->modelColumn(sort.front().column), sort.front().order);
}

// isHidden() tells only whether the footer itself was hidden, so the result is right before the
// window is first shown; isVisible() would be false then.
QStringList GridTableView::footerTexts() const { return footer_->isHidden() ? QStringList() : footer_->texts(); }

bool GridTableView::footerShown() const { return !footer_->isHidden(); }

QString GridTableView::groupBoxText() const { return groupBox_->isHidden() ? QString() : groupBox_->text(); }

void GridTableView::applyColumnWidths() {
  if (model_ == nullptr) return;
  for (const ViewColumn& column : model_->view().columns)
    if (const int at = model_->modelColumn(column.column); at >= 0) table_->setColumnWidth(at, column.width);
}

void GridTableView::storeColumnWidths() {
  if (model_ == nullptr) return;
  TableViewDefinition view = model_->view();
  // Hidden columns have no section and keep their stored width.
  for (ViewColumn& column : view.columns)
    if (const int at = model_->modelColumn(column.column); at >= 0) column.width = table_->columnWidth(at);
  // The order the user dragged the columns into.
  QHeaderView* header = table_->horizontalHeader();
  std::vector<ViewColumn> visible;
  for (int visual = 0; visual < header->count(); ++visual) {
    const int tc = model_->tableColumn(header->logicalIndex(visual));
    for (const ViewColumn& column : view.columns)
      if (column.column == tc) visible.push_back(column);
  }
  std::vector<ViewColumn> ordered = visible;
  for (const ViewColumn& column : view.columns)
    if (!column.visible) ordered.push_back(column);
  view.columns = ordered;
  model_->setView(view);
  // The model now has the dragged order itself, so the header must return to plain order or the
  // drag would apply twice. Step i puts section i at position i and shifts only later ones: 2,0,1
  // becomes 0,2,1, then 0,1,2.
  for (int i = 0; i < header->count(); ++i) header->moveSection(header->visualIndex(i), i);
  // Sections now stand for other columns, so their widths are set again.
  applyColumnWidths();
}

}  // namespace velmora::grid
