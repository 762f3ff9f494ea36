/*
 * Reads the data-field definitions and passes them one by one to the virtual AddDataField, where
 * subclasses do their work. The rows are collected and the transaction is committed before the
 * first call, so an override can run transactions of its own on the same connection.
 */
#include "contacts/selection/find_datafield_basic.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <utility>

namespace velmora::contacts {

TfindDatafieldBasic::TfindDatafieldBasic(SelectionContext context) : context_(std::move(context)) {}

void TfindDatafieldBasic::ForEachDataField() {
  db::Connection& connection = connectionOf(context_);
  db::TransactionOptions options;
  options.readOnly = true;
  db::Transaction transaction(connection, options);
  db::Statement query(transaction,
                      QStringLiteral("SELECT EIGENSCHAFT_ID, EIGENSCHAFT_NAME, EART, GRUPPE FROM EIGENSCHAFT "
                                     "ORDER BY GRUPPE, EIGENSCHAFT_NAME"));
  // The rows are read first: AddDataField may itself use the connection.
  std::vector<DataFieldRow> rows;
  db::Cursor cursor = query.openCursor();
  while (cursor.fetch()) {
    DataFieldRow row;
    // Columns are read by position, so these indexes must follow the order of the SELECT list.
    row.EIGENSCHAFT_ID = cursor.value(0).toInt();
    row.EIGENSCHAFT_NAME = cursor.value(1).toString();
    row.EART = cursor.value(2).toInt();
    row.GRUPPE = cursor.value(3).toString();
    rows.push_back(std::move(row));
  }
  cursor.close();
  query.close();
  transaction.commit();
  // An exception from an override ends the loop, and the remaining rows are not handed over.
  for (const DataFieldRow& row : rows) AddDataField(row);
}

void TfindDatafieldBasic::AddDataField(const DataFieldRow&) {}

}  // namespace velmora::contacts
