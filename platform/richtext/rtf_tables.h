#pragma once

#include "platform/richtext/rtf_content.h"

#include <QColor>
#include <QList>

#include <algorithm>

// The tables of an RTF text. A row is defined by \trowd and the cell
// properties each closed by \cellx (its right edge); its content is the
// paragraphs marked \intbl, each cell closed by \cell and the row by \row.
// Rows that follow each other make one table.
namespace velmora::richtext::detail {

// Cell edges lie within this many twips of the row's origin (about 70
// metres): what is beyond is no table anyone laid out, and the arithmetic
// of the edges stays far from overflowing.
constexpr int kMaxEdge = 1 << 22;

struct RtfBorder {
  bool set = false;
  QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_Solid;
  int width = 15;  // twips
  int color = 0;   // index of the colour table; 0 is automatic
};

class RtfTableCollector {
 public:
  explicit RtfTableCollector(const QList<QColor>& colors) : colors_(colors) {}

  // Row definition.
  void resetRow();  // \trowd
  void setRowLeft(int twips) { row_.left = std::clamp(twips, -kMaxEdge, kMaxEdge); }
  void setRowGap(int twips) { row_.gap = twips; }
  void setRowAlignment(Qt::Alignment alignment) { row_.alignment = alignment; }
  void setRowHeader() { row_.header = true; }
  enum Side { Top, Left, Bottom, Right };
  void selectCellBorder(Side side);
  void selectRowBorder(Side side);
  void selectRowInnerBorder(bool horizontal);
  void selectOtherBorder();  // paragraph borders: read but not kept
  RtfBorder& border() { return *border_; }
  void setCellMergeFirst() { cell_.mergeFirst = true; }
  void setCellMerge() { cell_.merge = true; }
  void setCellVerticalMerge() { cell_.verticalMerge = true; }
  void setCellAlignment(QTextCharFormat::VerticalAlignment alignment) { cell_.alignment = alignment; }
  void setCellShading(int color) { cell_.shading = color; }
  void endCellDefinition(int right);  // \cellx

  // Content.
  void addParagraph(RtfParagraph paragraph);
  void endCell();  // \cell
  void endRow();   // \row
  // Closes an unfinished cell and row.
  void finish();
  bool hasTable() const { return !table_.rows.isEmpty(); }
  RtfTable takeTable();

 private:
  struct CellDef {
    int right = 0;
    bool mergeFirst = false;
    bool merge = false;
    bool verticalMerge = false;
    QTextCharFormat::VerticalAlignment alignment = QTextCharFormat::AlignTop;
    int shading = 0;
    RtfBorder borders[4];
  };
  struct RowDef {
    int left = 0;
    int gap = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool header = false;
    QList<CellDef> cells;
    RtfBorder borders[4];  // outer edges of the row
    RtfBorder inner[2];    // horizontal, vertical
  };

  QTextTableCellFormat cellFormat(const CellDef& def, bool firstColumn, bool lastColumn) const;
  QColor color(int index) const;

  const QList<QColor>& colors_;
  RowDef row_;
  CellDef cell_;
  RtfBorder scratch_;
  RtfBorder* border_ = &scratch_;
  QList<RtfParagraph> content_;
  QList<QList<RtfParagraph>> cells_;
  RtfTable table_;
};

}  // namespace velmora::richtext::detail
