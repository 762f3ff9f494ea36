// The relation figures as the card shows them.

#include "desk/toolsmenu/relation_figures.h"

#include <gtest/gtest.h>

namespace velmora::desk {
namespace {

// Days 1, 11 and 31 lie 10 and 20 days apart, 15 on average, so the next order is due 15 days
// after 31 March, on 15 April. Days 1, 2 and 4 average 1.5 days, of which only the whole day is
// added: 4 March gives 5 March. A single order has no interval and hence no next date.
TEST(RelationFigures, TheInformationFrameShowsTheOrdersAndTheNextOneTheirCycleForetells) {
  const auto day = [](int d) { return QDate(2024, 3, d); };
  const struct {
    const char* name;
    int contacts;
    QList<QDate> orders;
    double sum;
    const char* texts;  // gauge|umsatz|count|last|average|next
  } cases[] = {
      {"no orders", 3, {}, 0.0, "3|0 €|0|N/A|N/A|N/A"},
      {"one order", 1, {day(5)}, 99.5, "1|99,50 €|1|05.03.2024|0 Tag(e)|N/A"},
      {"1st, 11th and 31st", 0, {day(31), day(1), day(11)}, 1234.567, "0|1234,57 €|3|31.03.2024|15 Tag(e)|15.04.2024"},
      {"a fraction of a day", 0, {day(1), day(2), day(4)}, 0.0, "0|0,00 €|3|04.03.2024|1,5 Tag(e)|05.03.2024"},
      {"80 contacts fill the gauge", 80, {}, 0.0, "50|0 €|0|N/A|N/A|N/A"},
  };
  for (const auto& c : cases) {
    RelationFigures figures;
    figures.contacts = c.contacts;
    figures.orders = int(c.orders.size());
    figures.sum = c.sum;
    // The latest date is searched for because one row lists its orders unsorted, as 31, 1, 11.
    for (const QDate& d : c.orders)
      if (!figures.lastOrder.isValid() || d > figures.lastOrder) figures.lastOrder = d;
    figures.averageDays = averageOrderInterval(c.orders);
    const RelationTexts t = relationTexts(figures, QStringLiteral("€"));
    EXPECT_EQ(t.gaugeMaximum, 50) << c.name;
    EXPECT_EQ(QStringList({QString::number(t.gauge), t.umsatz, t.countorder, t.lastorder, t.avgorder, t.nextorder})
                  .join(u'|'),
              QString::fromUtf8(c.texts))
        << c.name;
  }
}

}  // namespace
}  // namespace velmora::desk
