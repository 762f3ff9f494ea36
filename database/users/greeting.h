#pragma once

#include <QDate>
#include <QString>

namespace velmora::database {

// "Hallo " + user name + ". Heute ist " + the date as weekday, a comma, the
// word "der", the day without leading zero, a point and the month, in
// German: "Hallo Anna Admin. Heute ist Montag, der 5. Januar".
QString greetingText(const QString& userName, const QDate& today);

}  // namespace velmora::database
