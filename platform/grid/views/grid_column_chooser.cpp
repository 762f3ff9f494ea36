#include "platform/grid/views/grid_column_chooser.h"

#include "platform/grid/grid_texts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace velmora::grid {

GridColumnChooser::GridColumnChooser(const MemTable& table, const TableViewDefinition& view, QWidget* parent)
    : QDialog(parent), view_(view) {
  setWindowTitle(gridText(GridText::HeaderMenuFieldChooser));
  auto* layout = new QHBoxLayout(this);
  list_ = new QListWidget(this);
  layout->addWidget(list_, 1);
  auto* side = new QVBoxLayout;
  auto* up = new QPushButton(QStringLiteral("Nach oben"), this);
  auto* down = new QPushButton(QStringLiteral("Nach unten"), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
  side->addWidget(up);
  side->addWidget(down);
  side->addStretch();
  side->addWidget(buttons);
  layout->addLayout(side);

  auto addItem = [this, &table](int column, bool visible) {
    auto* item = new QListWidgetItem(table.column(column).title(), list_);
    item->setData(Qt::UserRole, column);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
  };
  QSet<int> listed;
  for (const ViewColumn& column : view.columns) {
    if (column.column < 0 || column.column >= table.columnCount() || listed.contains(column.column)) continue;
    listed.insert(column.column);
    addItem(column.column, column.visible);
  }
  for (int column = 0; column < table.columnCount(); ++column)
    if (!listed.contains(column)) addItem(column, false);

  connect(up, &QPushButton::clicked, this, [this] { moveUp(list_->currentRow()); });
  connect(down, &QPushButton::clicked, this, [this] { moveDown(list_->currentRow()); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void GridColumnChooser::moveUp(int row) {
  if (row <= 0 || row >= list_->count()) return;
  list_->insertItem(row - 1, list_->takeItem(row));
  list_->setCurrentRow(row - 1);
}

void GridColumnChooser::moveDown(int row) {
  if (row < 0 || row + 1 >= list_->count()) return;
  list_->insertItem(row + 1, list_->takeItem(row));
  list_->setCurrentRow(row + 1);
}

TableViewDefinition GridColumnChooser::view() const {
  TableViewDefinition result = view_;
  result.columns.clear();
  for (int i = 0; i < list_->count(); ++i) {
    const QListWidgetItem* item = list_->item(i);
    const int column = item->data(Qt::UserRole).toInt();
    int width = 100;
    for (const ViewColumn& c : view_.columns)
      if (c.column == column) width = c.width;
    result.columns.push_back({column, width, item->checkState() == Qt::Checked});
  }
  return result;
}

}  // namespace velmora::grid
