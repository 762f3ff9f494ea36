#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::dataset {
class Dataset;
class Field;
}  // namespace velmora::dataset

namespace velmora::contacts {

// The kind codes other parts of the program pass when they record a contact.
namespace contactkind {
inline constexpr int Letter = 0;
inline constexpr int Call = 1;
inline constexpr int Order = 3;
inline constexpr int Complaint = 4;
inline constexpr int EMail = 5;
inline constexpr int OrderObject = 6;
inline constexpr int Appointment = 7;
inline constexpr int Task = 8;
}  // namespace contactkind

// Result codes: 0 "Erledigt", 1 "Neuer Termin", others no result.
namespace contactresult {
inline constexpr int Done = 0;
inline constexpr int NewAppointment = 1;
}  // namespace contactresult

// What the contact rows are written with: the central data module's KONTAKT
// dataset, the current user, and the session's refresh after a concurrent
// change.
struct ContactRowsContext {
  std::function<dataset::Dataset*()> kontakt;
  std::function<int()> currentUser;
  std::function<void()> refreshSession;
};

// The routines through which every part of the program writes contact rows
// without showing the contact form.
class TContactRows {
 public:
  explicit TContactRows(ContactRowsContext context);

  // Records a contact dated Date; returns the KONTAKT_ID the database gave
  // the row, or -1 (logged "create_kontakt failed.error:" ...).
  int AddContactAt(int AdressId, int ApId, const QDateTime& Date, bool NotReached, const QStringList* Text,
                   const QString& Reason, int ResultCode, int KindCode) const;
  // The same dated today, with its own kinds (code 6 records an order
  // contact: kind "Auftrag", OBJECTTYP "Auftrag").
  int AddContact(int AdressId, int ApId, bool NotReached, const QStringList* Text, const QString& Reason,
                 int ResultCode, int KindCode) const;
  // Changes the current KONTAKT row. A concurrent change refreshes the
  // session and tries once more; a second failure is logged and reported
  // (false).
  bool edit_kontakt(const QStringList& Text, const QString& Kind, const QString& Reason, const QDateTime& Date) const;

  // The kind texts of the two routines; empty: no kind.
  static QString kindAt(int KindCode);
  static QString kindToday(int KindCode);
  static QString resultText(int ResultCode);

 private:
  int insert(int AdressId, int ApId, const QDateTime& Date, bool NotReached, const QStringList* Text,
             const QString& Reason, int ResultCode, const QString& kind, const QString& objectType) const;
  void writeEdit(dataset::Dataset& kontakt, const QStringList& Text, const QString& Kind, const QString& Reason,
                 const QDateTime& Date) const;

  ContactRowsContext context_;
};

// The stored bytes of a contact's body (KONTAKTINHALT): a text column comes
// out of the dataset decoded, so it goes back into the tenant's code page,
// where an RTF body and a plain one alike were written.
QByteArray storedBody(const dataset::Field& body);

}  // namespace velmora::contacts
