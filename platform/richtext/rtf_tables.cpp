#include "platform/richtext/rtf_tables.h"

#include <algorithm>
#include <utility>

namespace velmora::richtext::detail {

namespace {

// A cell without a definition (more cells than \cellx) is one inch wide.
constexpr int kDefaultCellWidth = 1440;

void select(RtfBorder*& target, RtfBorder& border) {
  border = RtfBorder();
  border.set = true;
  border.style = QTextFrameFormat::BorderStyle_None;
  target = &border;
}

}  // namespace

void RtfTableCollector::resetRow() {
  row_ = RowDef();
  cell_ = CellDef();
  border_ = &scratch_;
}

void RtfTableCollector::selectCellBorder(Side side) { select(border_, cell_.borders[side]); }

void RtfTableCollector::selectRowBorder(Side side) { select(border_, row_.borders[side]); }

void RtfTableCollector::selectRowInnerBorder(bool horizontal) { select(border_, row_.inner[horizontal ? 0 : 1]); }

void RtfTableCollector::selectOtherBorder() { select(border_, scratch_); }

void RtfTableCollector::endCellDefinition(int right) {
  cell_.right = right;
  row_.cells.append(cell_);
  cell_ = CellDef();
  border_ = &scratch_;
}

void RtfTableCollector::addParagraph(RtfParagraph paragraph) { content_.append(std::move(paragraph)); }

void RtfTableCollector::endCell() {
  cells_.append(std::move(content_));
  content_.clear();
}

void RtfTableCollector::endRow() {
  RtfRow row;
  row.alignment = row_.alignment;
  row.header = row_.header;
  row.gap = row_.gap;
  const qsizetype count = std::max(row_.cells.size(), cells_.size());
  int left = row_.left;
  for (qsizetype i = 0; i < count; ++i) {
    CellDef def;
    if (i < row_.cells.size()) def = row_.cells.at(i);
    else def.right = left + kDefaultCellWidth;
    const int right = std::max(def.right, left + 1);
    QList<RtfParagraph> content = i < cells_.size() ? std::move(cells_[i]) : QList<RtfParagraph>();
    if (def.merge && !row.cells.isEmpty()) {
      // The old horizontal merge: the cell widens the one before it.
      row.cells.last().right = right;
      for (RtfParagraph& paragraph : content) {
        if (!paragraph.runs.isEmpty()) row.cells.last().paragraphs.append(std::move(paragraph));
      }
      left = right;
      continue;
    }
    RtfCell cell;
    cell.paragraphs = std::move(content);
    cell.format = cellFormat(def, i == 0, i + 1 == count);
    cell.left = left;
    cell.right = right;
    cell.mergedIntoAbove = def.verticalMerge;
    row.cells.append(std::move(cell));
    left = right;
  }
  cells_.clear();
  content_.clear();
  if (!row.cells.isEmpty()) table_.rows.append(std::move(row));
}

void RtfTableCollector::finish() {
  if (!content_.isEmpty()) endCell();
  if (!cells_.isEmpty()) endRow();
}

RtfTable RtfTableCollector::takeTable() {
  RtfTable table = std::move(table_);
  table_ = RtfTable();
  return table;
}

QColor RtfTableCollector::color(int index) const {
  if (index <= 0 || index >= colors_.size()) return {};
  return colors_.at(index);
}

QTextTableCellFormat RtfTableCollector::cellFormat(const CellDef& def, bool firstColumn, bool lastColumn) const {
  QTextTableCellFormat format;
  if (def.alignment != QTextCharFormat::AlignTop) format.setVerticalAlignment(def.alignment);
  if (const QColor shading = color(def.shading); shading.isValid()) format.setBackground(shading);
  const RtfBorder* sides[4] = {
      def.borders[Top].set ? &def.borders[Top] : &row_.borders[Top],
      def.borders[Left].set ? &def.borders[Left] : (firstColumn ? &row_.borders[Left] : &row_.inner[1]),
      def.borders[Bottom].set ? &def.borders[Bottom] : &row_.borders[Bottom],
      def.borders[Right].set ? &def.borders[Right] : (lastColumn ? &row_.borders[Right] : &row_.inner[1]),
  };
  for (int side = 0; side < 4; ++side) {
    const RtfBorder& border = *sides[side];
    if (!border.set) continue;
    const bool none = border.style == QTextFrameFormat::BorderStyle_None;
    const qreal width = none ? 0 : border.width / kTwipsPerPixel;
    const QColor c = color(border.color).isValid() ? color(border.color) : QColor(Qt::black);
    switch (side) {
      case Top:
        format.setTopBorder(width);
        format.setTopBorderStyle(border.style);
        if (!none) format.setTopBorderBrush(c);
        break;
      case Left:
        format.setLeftBorder(width);
        format.setLeftBorderStyle(border.style);
        if (!none) format.setLeftBorderBrush(c);
        break;
      case Bottom:
        format.setBottomBorder(width);
        format.setBottomBorderStyle(border.style);
        if (!none) format.setBottomBorderBrush(c);
        break;
      case Right:
        format.setRightBorder(width);
        format.setRightBorderStyle(border.style);
        if (!none) format.setRightBorderBrush(c);
        break;
    }
  }
  return format;
}

}  // namespace velmora::richtext::detail
