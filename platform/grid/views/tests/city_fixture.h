/*
 * Builds a small in-memory table from literal rows and hands it out as a shared read-only pointer,
 * the form GridModel::setTable() takes.
 */
#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <memory>

// Six addresses in three cities with a turnover, for the model and widget
// tests: columns FIRMA, ORT, UMSATZ (currency).
namespace velmora::grid::testing {

// The same rows are appended `copies` times in unchanged order: 3 gives 18 rows, 9 of them for
// Köln, and 0 gives the columns without rows.
inline std::shared_ptr<const MemTable> cityTable(int copies = 1) {
  auto table = std::make_shared<MemTable>(
      std::vector<ColumnSpec>{{QStringLiteral("FIRMA"), QStringLiteral("Firma"), ColumnKind::Text},
                              {QStringLiteral("ORT"), QStringLiteral("Ort"), ColumnKind::Text},
                              {QStringLiteral("UMSATZ"), QStringLiteral("Umsatz"), ColumnKind::Currency}});
  const struct {
    const char* firma;
    const char* ort;
    const char* umsatz;
  } rows[] = {{"Alpha", "Köln", "100"}, {"Beta", "Berlin", "250,50"},  {"Gamma", "Köln", "1.000,00"},
              {"Delta", "Aachen", "5"}, {"Epsilon", "Berlin", "0,25"}, {"Zeta", "Köln", "20"}};
  for (int copy = 0; copy < copies; ++copy) {
    for (const auto& r : rows) {
      const int row = table->appendRow();
      table->setText(row, 0, QString::fromUtf8(r.firma));
      table->setText(row, 1, QString::fromUtf8(r.ort));
      // The amount is passed as text with a decimal comma, not as a number.
      table->setValue(row, 2, QString::fromUtf8(r.umsatz));
    }
  }
  return table;
}

}  // namespace velmora::grid::testing
