#include "platform/grid/views/grid_card_view.h"

#include "platform/grid/memtable/cell_text.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace velmora::grid {

namespace {

constexpr int kCardWidth = 260;

// Paints a card: a frame, the captions in bold on the left, the values
// beside them.
class CardDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    const QRect card = option.rect.adjusted(4, 4, -4, -4);
    painter->fillRect(card, option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(option.palette.mid().color());
    painter->drawRect(card);
    const QVariantList fields = index.data(GridCardModel::FieldsRole).toList();
    const int line = option.fontMetrics.height() + 2;
    QFont bold = option.font;
    bold.setBold(true);
    int y = card.top() + 4;
    for (const QVariant& field : fields) {
      const QStringList pair = field.toStringList();
      const QRect captionRect(card.left() + 6, y, card.width() / 2 - 8, line);
      const QRect valueRect(card.left() + card.width() / 2, y, card.width() / 2 - 6, line);
      painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                            : option.palette.text().color());
      painter->setFont(bold);
      painter->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                        option.fontMetrics.elidedText(pair.value(0), Qt::ElideRight, captionRect.width()));
      painter->setFont(option.font);
      painter->drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter,
                        option.fontMetrics.elidedText(pair.value(1), Qt::ElideRight, valueRect.width()));
      y += line;
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int fields = static_cast<int>(index.data(GridCardModel::FieldsRole).toList().size());
    return QSize(kCardWidth, fields * (option.fontMetrics.height() + 2) + 16);
  }
};

}  // namespace

GridCardModel::GridCardModel(GridModel* grid, QObject* parent) : QAbstractListModel(parent), grid_(grid) {
  connect(grid, &QAbstractItemModel::modelReset, this, [this] {
    beginResetModel();
    rebuild();
    endResetModel();
  });
  rebuild();
}

void GridCardModel::rebuild() {
  rows_.clear();
  columns_.clear();
  if (!grid_ || !grid_->table()) return;
  rows_ = grid_->viewRows().rows;
  const auto& grouped = grid_->view().groupColumns;
  for (const int column : visibleColumns(grid_->view()))
    if (std::find(grouped.begin(), grouped.end(), column) == grouped.end()) columns_.push_back(column);
}

std::vector<std::pair<QString, QString>> GridCardModel::fields(int card) const {
  std::vector<std::pair<QString, QString>> pairs;
  if (!grid_ || card < 0 || card >= rowCount()) return pairs;
  const MemTable& table = *grid_->table();
  const int row = rows_[static_cast<std::size_t>(card)];
  for (const int column : columns_)
    pairs.emplace_back(table.column(column).title(), cellDisplayText(table, row, column));
  return pairs;
}

int GridCardModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant GridCardModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  switch (role) {
    case FieldsRole: {
      QVariantList list;
      for (const auto& [caption, value] : fields(index.row())) list.append(QStringList{caption, value});
      return list;
    }
    case Qt::DisplayRole: {
      QStringList lines;
      for (const auto& [caption, value] : fields(index.row())) lines.append(caption + QStringLiteral(": ") + value);
      return lines.join(u'\n');
    }
    case TableRowRole: return rows_[static_cast<std::size_t>(index.row())];
    default: return {};
  }
}

GridCardView::GridCardView(QWidget* parent) : QListView(parent) {
  setViewMode(QListView::IconMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setUniformItemSizes(true);
  setSpacing(2);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new CardDelegate(this));
}

void GridCardView::setGridModel(GridModel* grid) {
  auto* old = cards_;
  cards_ = grid != nullptr ? new GridCardModel(grid, this) : nullptr;
  setModel(cards_);
  delete old;
}

}  // namespace velmora::grid
