#include "database/strings/lookup_lists.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <exception>

namespace velmora::database {

namespace {

QString columnText(const db::Cursor& cursor, const QString& column) {
  if (IsNilColumn(column)) return {};
  return cursor.value(column).toString();
}

}  // namespace

QString MitarbeiterInfo(const QString& name, const QString& vorname) { return name + u' ' + vorname; }

InfList GetWorkerList(db::Transaction& transaction) {
  db::Statement statement(
      transaction, QStringLiteral("SELECT MITARBEITER_ID, NAME, VORNAME, LEV FROM WORKER ORDER BY MITARBEITER_ID"));
  db::Cursor cursor = statement.openCursor();
  InfList list;
  while (cursor.fetch()) {
    InfCommon info;
    info.Id = cursor.value(0).toInt();
    info.Text = MitarbeiterInfo(cursor.value(1).toString(), cursor.value(2).toString());
    info.Text3 = cursor.value(3).toString();
    list.push_back({info.Text, info});
  }
  return list;
}

InfList GetSQLInfList(db::Transaction& transaction, const QString& SelectSQL, const QString& Where,
                      const QString& IdField, const QString& Field1, const QString& Field2, const QString& Field3,
                      int Mode) {
  InfList list;
  try {
    db::Statement statement(transaction, SelectSQL + u' ' + Where);
    db::Cursor cursor = statement.openCursor();
    while (cursor.fetch()) {
      InfCommon info;
      info.Id = cursor.value(IdField).toInt();
      info.Text = columnText(cursor, Field1);
      info.Text2 = columnText(cursor, Field2);
      info.Text3 = columnText(cursor, Field3);
      list.push_back({Mode == 2 ? info.Text + u' ' + info.Text2 : info.Text, info});
    }
  } catch (const std::exception&) {
    // The walk ends silently; what was read stays in the list.
  }
  return list;
}

}  // namespace velmora::database
