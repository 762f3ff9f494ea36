#pragma once

#include <QDate>
#include <QString>

namespace velmora::database {
class TDATA;
}

// The automatic birthday appointment (kind 6) of a contact person.
namespace velmora::desk {

struct BirthdayPerson {
  int adressId = 0;
  int apId = 0;
  QString vorname;
  QString nachname;
  bool useBirthday = false;  // USEGEBURTSTAG 0
  QDate birthday;
  int owner = 0;  // the current user
};

// Without a used birthday the person's birthday appointments go. With one,
// the appointment on the next anniversary (counted from `today`) is made
// unless it exists already; the person's older ones go first, the assistant
// names the date. The appointment list is refreshed in either case where
// something changed.
void updateBirthdayReminder(database::TDATA& data, const BirthdayPerson& person,
                            const QDate& today = QDate::currentDate());

// "Vorname Nachname feiert heute ihren/seinen 40.Geburtstag!"
QString birthdaySubject(const BirthdayPerson& person, const QDate& anniversary);

}  // namespace velmora::desk
