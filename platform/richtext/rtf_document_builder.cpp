#include "platform/richtext/rtf_document_builder.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace velmora::richtext::detail {

namespace {

// Column edges closer than this are one edge: rows written by different
// programs rarely agree to the twip.
constexpr int kEdgeTolerance = 20;

class DocumentBuilder {
 public:
  explicit DocumentBuilder(QTextDocument& document) : document_(document), cursor_(&document) {}

  void build(const RtfContent& content);

 private:
  void paragraph(const RtfParagraph& paragraph);
  void table(const RtfTable& table);
  // Fills the cursor's block with the paragraph (first) or a new block.
  void fill(QTextCursor& cursor, const RtfParagraph& paragraph, bool first);
  void addToList(QTextCursor& cursor, const RtfParagraph& paragraph);
  QTextTable* placeTable(const RtfTable& table, const QList<int>& grid);

  QTextDocument& document_;
  QTextCursor cursor_;
  bool freshBlock_ = true;  // the cursor's block is empty and takes the next paragraph
  QHash<QPair<int, int>, QTextList*> lists_;
};

void DocumentBuilder::build(const RtfContent& content) {
  document_.clear();
  const bool undo = document_.isUndoRedoEnabled();
  document_.setUndoRedoEnabled(false);
  document_.setDefaultFont(content.defaultFont);
  QTextOption option = document_.defaultTextOption();
  option.setTabStopDistance(content.defaultTabStop);
  document_.setDefaultTextOption(option);
  for (const RtfImage& image : content.images) {
    document_.addResource(QTextDocument::ImageResource, QUrl(image.name), QVariant(image.image));
  }
  cursor_ = QTextCursor(&document_);
  cursor_.beginEditBlock();
  for (const RtfItem& item : content.items) {
    if (const auto* p = std::get_if<RtfParagraph>(&item))
      paragraph(*p);
    else
      table(std::get<RtfTable>(item));
  }
  cursor_.endEditBlock();
  document_.setUndoRedoEnabled(undo);
  document_.setModified(false);
}

void DocumentBuilder::paragraph(const RtfParagraph& p) {
  fill(cursor_, p, freshBlock_);
  freshBlock_ = false;
}

void DocumentBuilder::fill(QTextCursor& cursor, const RtfParagraph& p, bool first) {
  if (first) {
    cursor.setBlockFormat(p.format);
    // Merged, not set: the mark of a cell's first block holds the cell's
    // row and column span.
    cursor.mergeBlockCharFormat(p.markFormat);
  } else {
    cursor.insertBlock(p.format, p.markFormat);
  }
  for (const RtfRun& run : p.runs) {
    if (run.format.isImageFormat())
      cursor.insertImage(run.format.toImageFormat());
    else
      cursor.insertText(run.text, run.format);
  }
  addToList(cursor, p);
}

void DocumentBuilder::addToList(QTextCursor& cursor, const RtfParagraph& p) {
  if (p.listKey == 0) return;
  const QPair<int, int> key(p.listKey, p.listFormat.indent());
  const auto found = lists_.constFind(key);
  if (found != lists_.constEnd()) {
    found.value()->add(cursor.block());
    return;
  }
  lists_.insert(key, cursor.createList(p.listFormat));
}

// The column edges of a table: every cell edge of every row, edges closer
// than the tolerance taken as one.
QList<int> columnEdges(const RtfTable& t) {
  QList<int> edges;
  for (const RtfRow& row : t.rows) {
    for (const RtfCell& cell : row.cells) edges << cell.left << cell.right;
  }
  std::sort(edges.begin(), edges.end());
  QList<int> grid;
  for (const int edge : edges) {
    if (grid.isEmpty() || edge - grid.last() > kEdgeTolerance) grid.append(edge);
  }
  return grid;
}

// The columns (from 1) at whose left edge no cell of any row starts: every
// row has a cell over that edge (merged cells of odd rows make such).
QList<int> columnsWithoutEdge(const QTextTable& table) {
  QList<int> columns;
  for (int c = 1; c < table.columns(); ++c) {
    bool edge = false;
    for (int r = 0; r < table.rows() && !edge; ++r) edge = table.cellAt(r, c).column() == c;
    if (!edge) columns.append(c);
  }
  return columns;
}

void DocumentBuilder::table(const RtfTable& t) {
  QList<int> grid = columnEdges(t);
  const int position = cursor_.position();
  const auto lists = lists_;
  QTextTable* table = placeTable(t, grid);
  // A column without an edge of its own could not be written back as it
  // is: RTF has no word for where it begins. The table is built again
  // without that edge, the column joined to the one before it.
  for (QList<int> edgeless = columnsWithoutEdge(*table); !edgeless.isEmpty(); edgeless = columnsWithoutEdge(*table)) {
    QTextCursor remove(&document_);
    remove.setPosition(table->firstPosition() - 1);
    remove.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    remove.removeSelectedText();
    lists_ = lists;
    for (auto c = edgeless.crbegin(); c != edgeless.crend(); ++c) grid.removeAt(*c);
    cursor_.setPosition(position);
    table = placeTable(t, grid);
  }
  cursor_ = table->lastCursorPosition();
  cursor_.movePosition(QTextCursor::NextBlock);
  freshBlock_ = true;
}

QTextTable* DocumentBuilder::placeTable(const RtfTable& t, const QList<int>& grid) {
  // The grid line nearest to an edge (the lower one of two as near).
  const auto column = [&grid](int x) {
    const auto above = std::lower_bound(grid.cbegin(), grid.cend(), x);
    if (above == grid.cbegin()) return 0;
    const auto below = above - 1;
    const bool takeAbove = above != grid.cend() && *above - x < x - *below;
    return static_cast<int>((takeAbove ? above : below) - grid.cbegin());
  };
  const int columns = std::max<int>(1, static_cast<int>(grid.size()) - 1);
  const int rows = static_cast<int>(t.rows.size());

  QTextTableFormat format;
  format.setBorder(0);
  format.setBorderCollapse(true);
  format.setCellSpacing(0);
  const RtfRow& firstRow = t.rows.first();
  format.setCellPadding(firstRow.gap / kTwipsPerPixel);
  if (firstRow.alignment != Qt::AlignLeft) format.setAlignment(firstRow.alignment);
  int headers = 0;
  while (headers < rows && t.rows.at(headers).header) ++headers;
  if (headers > 0) format.setHeaderRowCount(headers);
  QList<QTextLength> widths;
  for (int c = 0; c < columns; ++c) {
    const int width = grid.size() > 1 ? grid.at(c + 1) - grid.at(c) : 1440;
    widths.append(QTextLength(QTextLength::FixedLength, width / kTwipsPerPixel));
  }
  format.setColumnWidthConstraints(widths);

  // The table goes after the cursor's block, which keeps the paragraph it holds.
  QTextTable* table = cursor_.insertTable(rows, columns, format);

  struct Placed {
    int row;
    int column;
    const RtfCell* cell;
  };
  QList<Placed> placed;
  for (int r = 0; r < rows; ++r) {
    for (const RtfCell& cell : t.rows.at(r).cells) {
      // A cell that starts at the last edge goes into the last column.
      const int c = std::min(column(cell.left), columns - 1);
      const int span = std::clamp(column(cell.right) - c, 1, columns - c);
      if (cell.mergedIntoAbove && r > 0) {
        const QTextTableCell above = table->cellAt(r - 1, c);
        table->mergeCells(above.row(), c, r - above.row() + 1, std::max(span, above.columnSpan()));
        continue;
      }
      if (span > 1) table->mergeCells(r, c, 1, span);
      placed.append(Placed{r, c, &cell});
    }
  }
  QSet<QPair<int, int>> filled;
  for (const Placed& p : placed) {
    QTextTableCell cell = table->cellAt(p.row, p.column);
    const QPair<int, int> at(cell.row(), cell.column());
    if (filled.contains(at)) {
      // A cell under a merge, or in the place of another: its text goes to
      // the end of the cell that is there, so that none is lost.
      QTextCursor cursor = cell.lastCursorPosition();
      for (const RtfParagraph& paragraph : p.cell->paragraphs) {
        if (!paragraph.runs.isEmpty()) fill(cursor, paragraph, false);
      }
      continue;
    }
    filled.insert(at);
    QTextCursor cursor = cell.firstCursorPosition();
    bool first = true;
    for (const RtfParagraph& paragraph : p.cell->paragraphs) {
      fill(cursor, paragraph, first);
      first = false;
    }
    // The cell's format is the character format of its first block's mark:
    // merged into what the content set there, so that the spans and the
    // mark's own formatting stay.
    QTextCharFormat merged = cell.format();
    merged.merge(p.cell->format);
    cell.setFormat(merged);
  }
  return table;
}

}  // namespace

void buildDocument(const RtfContent& content, QTextDocument& document) {
  DocumentBuilder builder(document);
  builder.build(content);
}

}  // namespace velmora::richtext::detail
