/*
 * Builds a six-row table in memory. Rows 0 to 4 come from a literal list, and row 5 is added
 * separately with just two cells set. The place of an entry in the list is its row number, so
 * reordering the entries changes what a row number refers to.
 */
#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QDate>
#include <QString>

// A few addresses with every kind of column, for the sort, filter and
// summary tests: ADRESS_ID, FIRMA, ORT, UMSATZ (currency), ERSTKONTAKT
// (date), AKTIV (Boolean). Row 5 has empty cells.
namespace velmora::grid::testing {

// The values serve as column indexes, so their order must match the column list in addressFixture.
enum AddressColumn { Id, Firma, Ort, Umsatz, Erstkontakt, Aktiv };

inline MemTable addressFixture() {
  MemTable table({{QStringLiteral("ADRESS_ID"), {}, ColumnKind::Integer},
                  {QStringLiteral("FIRMA"), QStringLiteral("Firma"), ColumnKind::Text},
                  {QStringLiteral("ORT"), QStringLiteral("Ort"), ColumnKind::Text},
                  {QStringLiteral("UMSATZ"), QStringLiteral("Umsatz"), ColumnKind::Currency},
                  {QStringLiteral("ERSTKONTAKT"), QStringLiteral("Erstkontakt"), ColumnKind::Date},
                  {QStringLiteral("AKTIV"), {}, ColumnKind::Boolean}});
  // Rows 1 and 4 share town, date and flag, and rows 0 and 2 share the town, which gives ties when
  // sorting by these columns.
  const struct {
    int id;
    const char* firma;
    const char* ort;
    const char* umsatz;
    QDate erstkontakt;
    bool aktiv;
  } rows[] = {
      {10, "Müller", "Köln", "1.250,50", QDate(2023, 5, 1), true},
      {11, "Mueller", "Berlin", "300", QDate(2021, 1, 15), false},
      {12, "Muller", "Köln", "99,99", QDate(2024, 2, 29), true},
      {13, "Ärztehaus Nord", "Aachen", "-50", QDate(2022, 7, 7), true},
      {14, "Zander KG", "Berlin", "4000", QDate(2021, 1, 15), false},
  };
  for (const auto& r : rows) {
    const int row = table.appendRow();
    table.setInteger(row, Id, r.id);
    table.setText(row, Firma, QString::fromUtf8(r.firma));
    table.setText(row, Ort, QString::fromUtf8(r.ort));
    // The amount goes in as German text, with a decimal comma and a dot for thousands, and not
    // through a typed setter.
    table.setValue(row, Umsatz, QString::fromLatin1(r.umsatz));
    table.setDate(row, Erstkontakt, r.erstkontakt);
    table.setBoolean(row, Aktiv, r.aktiv);
  }
  const int empty = table.appendRow();
  table.setInteger(empty, Id, 15);
  table.setText(empty, Firma, QStringLiteral("Blank"));
  return table;
}

}  // namespace velmora::grid::testing
