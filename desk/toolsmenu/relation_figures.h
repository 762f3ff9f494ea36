#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace velmora::db {
class Transaction;
}

// The figures of an address that the card shows beside it: the number of
// contacts (the gauge "Beziehungsgrad") and its orders (ORDERS rows with a
// KONTAKT_ID > 0): count, sum of BETRAG, last DATUM and the average
// interval between orders in days, with the texts of the information frame.
namespace velmora::desk {

struct RelationFigures {
  int adressId = -1;
  int contacts = 0;
  int orders = 0;
  double sum = 0.0;
  QDate lastOrder;
  double averageDays = 0.0;  // 0 with fewer than two orders
};

// The average of the differences in days between each order date and the
// one before it (dates in any order); 0 with fewer than two dates.
double averageOrderInterval(QList<QDate> dates);

// Reads the figures of the address; stops between its statements, with the
// figures read so far, when stop() answers true.
RelationFigures readRelationFigures(db::Transaction& transaction, int adressId, const std::function<bool()>& stop);

// The five fields of the information frame and the gauge.
struct RelationTexts {
  QString umsatz, countorder, lastorder, avgorder, nextorder;
  int gaugeMaximum = 50;
  int gauge = 0;  // the contacts, at most the maximum
};

// currency: the option Money.
RelationTexts relationTexts(const RelationFigures& figures, const QString& currency);

}  // namespace velmora::desk
