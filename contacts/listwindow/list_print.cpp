/*
 * Paints a list as a table of equally wide columns, page by page, and shows it in Qt's print
 * preview. The preview calls the painting for its own printer, possibly several times, so each run
 * starts anew from the title and the first row.
 */
#include "contacts/listwindow/list_print.h"

#include "platform/grid/memtable/cell_text.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace velmora::contacts {

// Returns 0 when painting cannot begin. Otherwise the result is at least 1, because the header is
// drawn even without rows.
int paintListRows(QPrinter& printer, const grid::ExportSelection& rows, const QString& title) {
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QFontMetricsF metrics(painter.font());
  const qreal lineHeight = metrics.height() * 1.3;
  const int columns = static_cast<int>(rows.columns.size());
  // The test avoids a division by zero. A page 1000 wide with 5 columns gives 200 each, of which
  // 196 hold text and 4 remain as a gap.
  const qreal columnWidth = columns > 0 ? page.width() / columns : page.width();
  const auto cell = [&](qreal x, qreal y, const QString& text) {
    painter.drawText(QRectF(x, y, columnWidth - 4, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, columnWidth - 4));
  };
  int pages = 1;
  qreal y = 0;
  const auto header = [&] {
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRectF(0, 0, page.width(), lineHeight), Qt::AlignLeft, title);
    // With a line height of 20 the captions start at 30, and the rule and the first row at 50.
    y = lineHeight * 1.5;
    for (int c = 0; c < columns; ++c) cell(c * columnWidth, y, rows.table->column(rows.columns[c]).title());
    // The painter keeps its font, so the rows would be bold without this.
    bold.setBold(false);
    painter.setFont(bold);
    y += lineHeight;
    painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
  };
  header();
  for (const int row : rows.rows) {
    // A row is moved to the next page unless it fits whole; header() then sets y back below the
    // captions.
    if (y + lineHeight > page.height()) {
      printer.newPage();
      ++pages;
      header();
    }
    for (int c = 0; c < columns; ++c)
      cell(c * columnWidth, y, grid::cellDisplayText(*rows.table, row, rows.columns[c]));
    y += lineHeight;
  }
  painter.end();
  return pages;
}

void showListPrintPreview(QWidget* parent, const QString& file, const grid::ExportSelection& rows) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintPreviewDialog preview(&printer, parent);
  const QString title = QFileInfo(file).fileName();
  preview.setWindowTitle(title);
  // Capturing by reference works because exec() blocks until the preview closes, while title and
  // rows still exist.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&rows, &title](QPrinter* target) { paintListRows(*target, rows, title); });
  preview.exec();
}

}  // namespace velmora::contacts
