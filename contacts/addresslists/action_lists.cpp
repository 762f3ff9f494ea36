#include "contacts/addresslists/adress_liste.h"
#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/ui/translate.h"

#include <stdexcept>

// The start dialog's action lists: the lists marked as action lists that
// hold addresses now, each with its count.
namespace velmora::contacts {

namespace {

struct ActionListRow {
  int aktionId = 0;
  QString name;
  QString countSql;
};

// The stored count query's ACNT. Only a SELECT is run: the text comes from
// the table, and a statement of another kind is refused before it executes.
int countAddresses(db::Transaction& transaction, const QString& countSql) {
  db::Statement count(transaction, countSql);
  if (count.kind() != db::StatementKind::Select) throw std::runtime_error("the count query is no SELECT");
  db::Cursor cursor = count.openCursor();
  if (!cursor.fetch()) return 0;
  const int column = cursor.columnIndex(QStringLiteral("ACNT"));
  return cursor.value(column >= 0 ? column : 0).toInt();
}

QString countedLine(const ActionListRow& row, int count) {
  return QString(QStringLiteral("<img src=\"KDRLST\">  <a href=\"") + QString::number(row.aktionId) +
                 ui::translate("\">%s (%d Adressen)</a>"))
      .replace(QStringLiteral("%s"), row.name.toHtmlEscaped())
      .replace(QStringLiteral("%d"), QString::number(count));
}

QString failedLine(const ActionListRow& row) {
  return ui::translate("%s (Fehler beim auswerten der Liste aufgetreten)").replace(QStringLiteral("%s"), row.name);
}

}  // namespace

std::vector<ActionListLine> TAdressliste::GetAdressLists() {
  std::vector<ActionListLine> lines;
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  db::Transaction* transaction = session != nullptr ? session->IBOTransaction() : nullptr;
  std::vector<ActionListRow> rows;
  try {
    if (transaction == nullptr) throw std::runtime_error("no open tenant");
    db::Statement select(*transaction, QStringLiteral("select AKTION_ID, AKTION_NAME, CNTSQL from AKTION "
                                                      "where AKLIST = 0 order by AKTION_ID"));
    db::Cursor cursor = select.openCursor();
    while (cursor.fetch())
      rows.push_back({cursor.value(0).toInt(), cursor.value(1).toString(), cursor.value(2).toString()});
  } catch (const std::exception&) {
    core::ConsoleLogDatabase(0, QStringLiteral("AKTION"));
    return lines;
  }
  for (const ActionListRow& row : rows) {
    try {
      const int count = countAddresses(*transaction, row.countSql);
      if (count <= 0) continue;
      auto info = std::make_unique<TAktionInfo>();
      info->AKTION_ID = row.aktionId;
      info->AKTION_NAME = row.name;
      lines.push_back({countedLine(row, count), std::move(info)});
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("TAdressliste.GetAdressLists"));
      lines.push_back({failedLine(row), nullptr});
    }
  }
  return lines;
}

}  // namespace velmora::contacts
