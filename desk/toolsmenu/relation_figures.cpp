/*
 * Reads an address's contact and order figures and turns them into display texts.
 * readRelationFigures runs its queries in turn and asks stop() between them, so a stopped read
 * returns a partly filled result; averageOrderInterval condenses the order dates. relationTexts
 * needs no database and works from the figures alone.
 */
#include "desk/toolsmenu/relation_figures.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace velmora::desk {

namespace {

constexpr int kGaugeMaximum = 50;
const QString kNotAvailable = QStringLiteral("N/A");

// Expects a query whose one parameter is ADRESS_ID; gives its first column, or an empty value when
// there is no row.
db::Value single(db::Transaction& transaction, const QString& sql, int adressId) {
  db::Statement statement(transaction, sql);
  statement.setParam(QStringLiteral("ADRESS_ID"), adressId);
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() ? cursor.value(0) : db::Value();
}

// A number as the system writes a float: no trailing zeros, "," as the
// decimal separator.
QString numberText(double value) {
  // 12.5 becomes "12,500000" and then "12,5"; 1234 becomes "1.234,000000", loses the zeros and the
  // comma, and ends as "1234" when the grouping dots go.
  QString text = QLocale(QLocale::German).toString(value, 'f', 6);
  if (text.contains(u',')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u',')) text.chop(1);
  }
  return text.remove(u'.');
}

}  // namespace

// Sorts its own copy of the list. The 1st, 5th and 11th of a month give 4 + 6 = 10 days over two
// gaps, so 5.
double averageOrderInterval(QList<QDate> dates) {
  if (dates.size() < 2) return 0.0;
  std::sort(dates.begin(), dates.end());
  qint64 days = 0;
  for (qsizetype i = 1; i < dates.size(); ++i) days += dates.at(i - 1).daysTo(dates.at(i));
  return double(days) / double(dates.size() - 1);
}

RelationFigures readRelationFigures(db::Transaction& transaction, int adressId, const std::function<bool()>& stop) {
  RelationFigures figures;
  figures.adressId = adressId;
  if (stop()) return figures;
  figures.contacts =
      single(transaction, QStringLiteral("select count(*) from KONTAKT where ADRESS_ID = :ADRESS_ID"), adressId)
          .toInt();
  if (stop()) return figures;
  const QString orders = QStringLiteral(" from ORDERS where ADRESS_ID = :ADRESS_ID and KONTAKT_ID > 0");
  figures.orders = single(transaction, QStringLiteral("select count(*)") + orders, adressId).toInt();
  // Without orders the remaining fields keep their defaults and the later queries are spared.
  if (figures.orders == 0 || stop()) return figures;
  db::Statement sums(transaction, QStringLiteral("select sum(BETRAG), max(DATUM)") + orders);
  sums.setParam(QStringLiteral("ADRESS_ID"), adressId);
  db::Cursor sum = sums.openCursor();
  if (sum.fetch()) {
    // sum() is null when no row has a BETRAG; that counts as 0.
    figures.sum = sum.isNull(0) ? 0.0 : sum.value(0).toDouble();
    figures.lastOrder = sum.isNull(1) ? QDate() : sum.value(1).toDate();
  }
  if (stop()) return figures;
  db::Statement walk(transaction, QStringLiteral("select DATUM") + orders + QStringLiteral(" order by DATUM"));
  walk.setParam(QStringLiteral("ADRESS_ID"), adressId);
  QList<QDate> dates;
  // An order without a DATUM is counted in `orders` but adds no date, so the average spans the
  // dated ones only. A stop here leaves the average of the dates read so far.
  for (db::Cursor rows = walk.openCursor(); rows.fetch() && !stop();)
    if (!rows.isNull(0)) dates << rows.value(0).toDate();
  figures.averageDays = averageOrderInterval(dates);
  return figures;
}

RelationTexts relationTexts(const RelationFigures& figures, const QString& currency) {
  RelationTexts texts;
  texts.gaugeMaximum = kGaugeMaximum;
  // 73 contacts, for example, fill the gauge at 50.
  texts.gauge = std::clamp(figures.contacts, 0, kGaugeMaximum);
  texts.countorder = QString::number(figures.orders);
  if (figures.orders == 0) {
    texts.umsatz = QStringLiteral("0 ") + currency;
    texts.lastorder = texts.avgorder = texts.nextorder = kNotAvailable;
    return texts;
  }
  // "%3.2f" with the German decimal separator and no grouping.
  texts.umsatz = QString::asprintf("%3.2f", figures.sum).replace(u'.', u',') + u' ' + currency;
  texts.lastorder = figures.lastOrder.isValid() ? figures.lastOrder.toString(QStringLiteral("dd.MM.yyyy")) : QString();
  texts.avgorder = numberText(figures.averageDays) + QStringLiteral(" Tag(e)");
  if (figures.orders < 2 || !figures.lastOrder.isValid()) {
    texts.nextorder = kNotAvailable;
  } else {
    // A fraction of a day moves the time of day only, as a date plus a
    // float of days does.
    const QDate next = figures.lastOrder.addDays(qint64(std::floor(figures.averageDays)));
    // With an average of 4.75 days, a last order on 3 March leads to 7 March.
    texts.nextorder = next.toString(QStringLiteral("dd.MM.yyyy"));
  }
  return texts;
}

}  // namespace velmora::desk
