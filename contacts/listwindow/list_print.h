#pragma once

#include "platform/grid/export/table_export.h"

#include <QString>

class QPainter;
class QPrinter;
class QWidget;

// Printing a list's rows: a page-wise table of the captions and the values
// as the grid shows them, in Qt's print preview.
namespace velmora::contacts {

// Draws the rows onto the printer's pages; returns the number of pages.
int paintListRows(QPrinter& printer, const grid::ExportSelection& rows, const QString& title);

// The print preview of the rows, modal; the file named in the title bar.
void showListPrintPreview(QWidget* parent, const QString& file, const grid::ExportSelection& rows);

}  // namespace velmora::contacts
