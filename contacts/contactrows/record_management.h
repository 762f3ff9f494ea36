#pragma once

#include "contacts/contactrows/contact_rows.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace velmora::database {
class TDATA;
}

namespace velmora::contacts {

// One place for the rest of the program to record contacts.
class TvmContactManagement {
 public:
  explicit TvmContactManagement(const TContactRows& rows) : rows_(rows) {}

  // Text becomes the body's one line; returns the new contact's key or -1.
  int CreateContact(int AdressId, int ApId, const QDateTime& Date, bool NotReached, const QVariant& Text,
                    const QString& Reason, int ResultCode, int KindCode) const;

 private:
  const TContactRows& rows_;
};

// What the appointment management works with.
struct AppointmentManagementContext {
  std::function<database::TDATA*()> data;
  std::function<int()> currentUser;
  std::function<bool()> appProtocol;  // "Erledigte Termine als Kontakt hinterlegen"
  std::function<bool()> addBirthday;  // ask to keep a deleted birthday
  // Asks the user a yes/no question; true for Yes.
  std::function<bool(const QString& question)> confirm;
};

// Opens and deletes the appointments of an address for the main window,
// the appointment form and the list.
class TvmAppointmentManagement {
 public:
  TvmAppointmentManagement(AppointmentManagementContext context, const TvmContactManagement& contacts);

  // TERMIN on the appointments of the address.
  void OpenAppointmentsOfAddress(int AdressId) const;
  // SQL_TERMIN on them, in date order; only while SQL_AP is open.
  void RefreshAppointmentsOfAddress(int AdressId) const;
  // Deletes one appointment; a birthday may be kept for the next year.
  void BasicDelEngaging(int TerminId, bool AskBirthday);
  // Records the appointment as a done contact when the option asks for it,
  // then deletes it.
  void DeleteEngaging(int TerminId);

 private:
  AppointmentManagementContext context_;
  const TvmContactManagement& contacts_;
  bool retried_ = false;  // the delete looked again after a reopen
};

}  // namespace velmora::contacts
