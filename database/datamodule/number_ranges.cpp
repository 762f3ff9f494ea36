#include "database/datamodule/number_ranges.h"

#include "core/log/velmconsole.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

namespace velmora::database {

namespace {

double readStart(db::Transaction& transaction, int id, const char* tag, const QString& warning) {
  db::Statement select(transaction, QStringLiteral("select STR1, STR2 from STRINGS where OBJECT = 40 and ID = :ID"));
  select.setParam(QStringLiteral("ID"), id);
  db::Cursor cursor = select.openCursor();
  if (!cursor.fetch() || cursor.value(0).toString().trimmed() != QLatin1String(tag)) return -1;
  bool ok = false;
  const double start = cursor.value(1).toString().trimmed().toDouble(&ok);
  if (!ok) {
    core::ConsoleLogWarning(warning);
    return -1;
  }
  return start;
}

}  // namespace

NumberRangeStarts loadNumberRanges(db::Transaction& transaction) {
  NumberRangeStarts starts;
  starts.customerNo = readStart(
      transaction, 0, "AUTOMATIC_CUSTOMER_NO",
      QStringLiteral("Konfigurationsfehler. Automatische vergabe der Kundennummer gescheitert, da Wert kein Double."));
  starts.orderNo =
      readStart(transaction, 1, "AUTOMATIC_ORDER_NO",
                QStringLiteral(
                    "Konfigurationsfehler. Automatische vergabe der Auftragsnummer gescheitert, da Wert kein Double."));
  return starts;
}

}  // namespace velmora::database
