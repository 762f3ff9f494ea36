/*
 * Keeps a contact person's birthday appointment in step with the stored birthday: an unused or
 * invalid birthday clears the person's birthday entries, a used one gets an appointment on its
 * next anniversary.
 */
#include "desk/contactpersons/birthday_reminder.h"

#include "database/datamodule/anniversary.h"
#include "database/datamodule/data_module.h"
#include "platform/ui/translate.h"

#include <QTime>

namespace velmora::desk {

namespace {

constexpr int kBirthdayKind = 6;

void refreshAppointments(database::TDATA& data) {
  if (data.hooks.refreshAppointmentList) data.hooks.refreshAppointmentList();
}

}  // namespace

QString birthdaySubject(const BirthdayPerson& person, const QDate& anniversary) {
  // The number is the age reached: born in 1984 with an anniversary in 2024 gives 40.
  return ui::translate("%s feiert heute ihren/seinen %d.Geburtstag!")
      .replace(QStringLiteral("%s"), person.vorname + u' ' + person.nachname)
      .replace(QStringLiteral("%d"), QString::number(anniversary.year() - person.birthday.year()));
}

void updateBirthdayReminder(database::TDATA& data, const BirthdayPerson& person, const QDate& today) {
  if (!person.useBirthday || !person.birthday.isValid()) {
    data.DeleteBirthdayEngagings(person.adressId, person.apId);
    refreshAppointments(data);
    return;
  }
  const QDate next = database::nextAnniversary(false, person.birthday, today);
  // Asked before the delete, so that saving a person whose appointment already stands neither
  // builds it anew nor lets the assistant speak again.
  if (data.EngagingExists(kBirthdayKind, person.adressId, next, person.apId)) return;
  data.DeleteBirthdayEngagings(person.adressId, person.apId);
  data.NewEngaging(person.adressId, birthdaySubject(person, next), next, QTime(0, 0), person.owner, person.apId,
                   kBirthdayKind, false);
  // The hook may be unset; the appointment is made all the same.
  if (data.hooks.assistantSays)
    data.hooks.assistantSays(QStringLiteral("Blink"),
                             ui::translate("Erinnere am %s an den Geburtstag.")
                                 .replace(QStringLiteral("%s"), next.toString(QStringLiteral("dd.MM.yyyy"))));
  refreshAppointments(data);
}

}  // namespace velmora::desk
