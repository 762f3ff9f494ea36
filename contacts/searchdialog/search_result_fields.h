#pragma once

#include "platform/querybuilder/query_builder.h"

#include <QString>
#include <QStringList>

// The result fields the search dialog gives the query: the short set of its
// result grid, and the full set a stored list opens with.
namespace velmora::contacts {

// Whether the selection reaches the contact persons: its FROM text joins
// the table "AP".
bool SelectionUsesContactPersons(const querybuilder::GeneratedSql& sql);

// The grid's fields: ADRESS_ID, Firma, Firma2, Strasse, PLZ, Ort, and with
// contact persons also Vorname and Nachname. Returns whether the person
// columns belong to the result.
bool SetSearchResultFields(querybuilder::QueryBuilder& builder);

// The fields of a stored list; with contact persons also the person's, and
// one field per person field that scripts registered (by its display
// label, given as that label in braces).
void SetListResultFields(querybuilder::QueryBuilder& builder, const QStringList& personFieldLabels);

// The selection with the fields of a stored list, the values as checked
// literals; the builder's result fields are left as they were.
QStringList ListSqlLines(querybuilder::QueryBuilder& builder, const QStringList& personFieldLabels);

// The labels of the person fields that scripts registered.
QStringList registeredPersonFieldLabels();

// The count query of a list: the one result field ACNT = COUNT({ADRESS_ID})
// over the same tables and conditions, with the values as checked literals
// (the text is stored and run later). The builder's result fields are left
// as they were.
QStringList CountSqlLines(querybuilder::QueryBuilder& builder);

}  // namespace velmora::contacts
