#pragma once

#include <QHash>
#include <QString>

// The cells of the first sheet of an XLSX file, by reference ("A1"): their
// type ("s" text, "n" number, "b" Boolean), their value (the text itself for
// text cells) and their number format ("" for the general one).
namespace velmora::grid::testing {

struct XlsxCell {
  QString type;
  QString value;
  QString format;
};

// Empty when the file cannot be read.
QHash<QString, XlsxCell> readXlsxCells(const QString& path);

}  // namespace velmora::grid::testing
