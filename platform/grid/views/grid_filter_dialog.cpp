#include "platform/grid/views/grid_filter_dialog.h"

#include "platform/grid/grid_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::grid {

namespace {

const struct {
  FilterOperator op;
  GridText text;
} kOperators[] = {
    {FilterOperator::Equal, GridText::OperatorEquals},
    {FilterOperator::NotEqual, GridText::OperatorNotEquals},
    {FilterOperator::Contains, GridText::OperatorContains},
    {FilterOperator::BeginsWith, GridText::OperatorBeginsWith},
    {FilterOperator::Greater, GridText::OperatorGreater},
    {FilterOperator::GreaterOrEqual, GridText::OperatorGreaterEqual},
    {FilterOperator::Less, GridText::OperatorLess},
    {FilterOperator::LessOrEqual, GridText::OperatorLessEqual},
    {FilterOperator::Empty, GridText::OperatorIsBlank},
    {FilterOperator::NotEmpty, GridText::OperatorIsNotBlank},
};

bool needsValue(FilterOperator op) { return op != FilterOperator::Empty && op != FilterOperator::NotEmpty; }

}  // namespace

GridFilterDialog::GridFilterDialog(const MemTable& table, const TableFilter& filter, QWidget* parent)
    : QDialog(parent), table_(table) {
  setWindowTitle(gridText(GridText::FilterDialogCaption));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  join_ = new QComboBox(this);
  join_->addItem(gridText(GridText::FilterBuilderAnd), static_cast<int>(FilterJoin::And));
  join_->addItem(gridText(GridText::FilterBuilderOr), static_cast<int>(FilterJoin::Or));
  join_->setCurrentIndex(filter.join == FilterJoin::And ? 0 : 1);
  active_ = new QCheckBox(QStringLiteral("Filter aktiv"), this);
  active_->setChecked(filter.active);
  top->addWidget(join_);
  top->addWidget(new QLabel(gridText(GridText::FilterBuilderAppliesTo), this), 1);
  top->addWidget(active_);
  layout->addLayout(top);
  conditions_ = new QVBoxLayout;
  layout->addLayout(conditions_);
  auto* tools = new QHBoxLayout;
  auto* add = new QPushButton(gridText(GridText::FilterBuilderAddCondition).remove(u'&'), this);
  auto* clear = new QPushButton(gridText(GridText::FilterBuilderClearAll).remove(u'&'), this);
  tools->addWidget(add);
  tools->addWidget(clear);
  tools->addStretch();
  layout->addLayout(tools);
  layout->addStretch();
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(gridText(GridText::FilterDialogOk), QDialogButtonBox::AcceptRole);
  buttons->addButton(gridText(GridText::FilterDialogCancel), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(add, &QPushButton::clicked, this, [this] { addCondition({}); });
  connect(clear, &QPushButton::clicked, this, &GridFilterDialog::clearConditions);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  for (const FilterCondition& condition : filter.conditions) addCondition(condition);
}

void GridFilterDialog::addCondition(const FilterCondition& condition) {
  auto* row = new QWidget(this);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* column = new QComboBox(row);
  for (int c = 0; c < table_.columnCount(); ++c) column->addItem(table_.column(c).title(), c);
  column->setCurrentIndex(std::max(0, column->findData(condition.column)));
  auto* op = new QComboBox(row);
  for (const auto& entry : kOperators) op->addItem(gridText(entry.text), static_cast<int>(entry.op));
  op->setCurrentIndex(std::max(0, op->findData(static_cast<int>(condition.op))));
  auto* value = new QLineEdit(condition.value, row);
  value->setEnabled(needsValue(condition.op));
  auto* remove = new QToolButton(row);
  remove->setText(QStringLiteral("×"));
  remove->setToolTip(gridText(GridText::FilterBuilderRemoveRow).remove(u'&'));
  line->addWidget(column);
  line->addWidget(op);
  line->addWidget(value, 1);
  line->addWidget(remove);
  conditions_->addWidget(row);
  lines_.push_back({row, column, op, value});
  connect(op, &QComboBox::currentIndexChanged, value,
          [op, value] { value->setEnabled(needsValue(static_cast<FilterOperator>(op->currentData().toInt()))); });
  connect(remove, &QToolButton::clicked, this, [this, row] {
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].row == row) removeCondition(static_cast<int>(i));
  });
}

void GridFilterDialog::removeCondition(int line) {
  if (line < 0 || line >= conditionCount()) return;
  const auto at = lines_.begin() + line;
  at->row->deleteLater();
  at->row->hide();
  lines_.erase(at);
}

void GridFilterDialog::clearConditions() {
  while (conditionCount() > 0) removeCondition(0);
}

TableFilter GridFilterDialog::filter() const {
  TableFilter result;
  result.join = static_cast<FilterJoin>(join_->currentData().toInt());
  result.active = active_->isChecked();
  for (const Line& line : lines_) {
    const auto op = static_cast<FilterOperator>(line.op->currentData().toInt());
    result.conditions.push_back(
        {line.column->currentData().toInt(), op, needsValue(op) ? line.value->text() : QString()});
  }
  return result;
}

}  // namespace velmora::grid
