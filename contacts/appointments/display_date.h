#pragma once

#include <QDate>
#include <QString>

namespace velmora::contacts {

// A date in the system's date notation with German names: d dd ddd dddd,
// m mm mmm mmmm, yy yyyy; text in quotes and every other character as it
// stands ("ddd, d. mmm yy" gives "So, 27. Dez 26").
QString formatSystemDate(const QDate& date, const QString& format);

}  // namespace velmora::contacts
