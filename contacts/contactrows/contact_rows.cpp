#include "contacts/contactrows/contact_rows.h"

#include "core/log/velmconsole.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/database_error.h"
#include "platform/text/cp1252.h"
#include "platform/ui/translate.h"

#include <stdexcept>
#include <utility>

namespace velmora::contacts {

namespace {

// Keeps the views of the dataset still while rows are written behind them.
class ControlsDisabled {
 public:
  explicit ControlsDisabled(dataset::Dataset& set) : set_(set) { set_.DisableControls(); }
  ~ControlsDisabled() { set_.EnableControls(); }
  ControlsDisabled(const ControlsDisabled&) = delete;
  ControlsDisabled& operator=(const ControlsDisabled&) = delete;

 private:
  dataset::Dataset& set_;
};

void set(dataset::Dataset& kontakt, const char* field, const db::Value& value) {
  kontakt.fieldByName(QLatin1String(field)).setValue(value);
}

QString bodyOf(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

}  // namespace

TContactRows::TContactRows(ContactRowsContext context) : context_(std::move(context)) {}

QString TContactRows::kindAt(int KindCode) {
  switch (KindCode) {
    case contactkind::Letter: return QStringLiteral("Brief");
    case contactkind::Call: return QStringLiteral("Telefonat");
    case contactkind::Order: return QStringLiteral("Auftrag");
    case contactkind::Complaint: return ui::translate("Reklamation");
    case contactkind::EMail: return ui::translate("EMail");
    case contactkind::Appointment: return QStringLiteral("Termin");
    case contactkind::Task: return QStringLiteral("Aufgabe");
    default: return QString();
  }
}

QString TContactRows::kindToday(int KindCode) {
  switch (KindCode) {
    case contactkind::Letter: return QStringLiteral("Brief");
    case contactkind::Call: return QStringLiteral("Telefonat");
    case contactkind::Order: return ui::translate("Auftrag");
    case contactkind::Complaint: return ui::translate("Reklamation");
    case contactkind::EMail: return ui::translate("EMail");
    case contactkind::OrderObject: return ui::translate("Auftrag");
    default: return QString();
  }
}

QString TContactRows::resultText(int ResultCode) {
  switch (ResultCode) {
    case contactresult::Done: return QStringLiteral("Erledigt");
    case contactresult::NewAppointment: return QStringLiteral("Neuer Termin");
    default: return QString();
  }
}

int TContactRows::insert(int AdressId, int ApId, const QDateTime& Date, bool NotReached, const QStringList* Text,
                         const QString& Reason, int ResultCode, const QString& kind, const QString& objectType) const {
  dataset::Dataset* kontakt = context_.kontakt ? context_.kontakt() : nullptr;
  try {
    if (!kontakt || !kontakt->Active()) throw std::runtime_error("KONTAKT is not open");
    ControlsDisabled still(*kontakt);
    kontakt->Append();
    try {
      set(*kontakt, "ADRESS_ID", AdressId);
      set(*kontakt, "TELEFONKONTAKTER", context_.currentUser ? context_.currentUser() : -1);
      set(*kontakt, "KONTAKTDATUM", Date.date());
      if (!kind.isEmpty()) set(*kontakt, "KONTAKTART", kind);
      if (!objectType.isEmpty()) set(*kontakt, "OBJECTTYP", objectType);
      const QString result = resultText(ResultCode);
      if (!result.isEmpty()) set(*kontakt, "ERGEBNIS", result);
      set(*kontakt, "GESPROCHENMIT", QString::number(ApId));
      set(*kontakt, "GRUND", Reason);
      if (Text) set(*kontakt, "KONTAKTINHALT", bodyOf(*Text));
      set(*kontakt, "APERREICHT", NotReached ? 0 : 1);
      set(*kontakt, "CREATED", QDate::currentDate());
      kontakt->Post();
    } catch (...) {
      if (kontakt->State() != dataset::DatasetState::dsBrowse) kontakt->Cancel();
      throw;
    }
    // The key comes back from the database with the posted row.
    return kontakt->fieldByName(QStringLiteral("KONTAKT_ID")).value().toInt();
  } catch (const std::exception& e) {
    core::ConsoleLog(QStringLiteral("create_kontakt failed.error:") + QString::fromUtf8(e.what()), 1);
    return -1;
  }
}

int TContactRows::AddContactAt(int AdressId, int ApId, const QDateTime& Date, bool NotReached, const QStringList* Text,
                               const QString& Reason, int ResultCode, int KindCode) const {
  const QString objectType = KindCode == contactkind::Complaint ? ui::translate("Reklamation") : QString();
  return insert(AdressId, ApId, Date, NotReached, Text, Reason, ResultCode, kindAt(KindCode), objectType);
}

int TContactRows::AddContact(int AdressId, int ApId, bool NotReached, const QStringList* Text, const QString& Reason,
                             int ResultCode, int KindCode) const {
  QString objectType;
  if (KindCode == contactkind::Complaint) objectType = ui::translate("Reklamation");
  if (KindCode == contactkind::OrderObject) objectType = ui::translate("Auftrag");
  return insert(AdressId, ApId, QDateTime::currentDateTime(), NotReached, Text, Reason, ResultCode, kindToday(KindCode),
                objectType);
}

void TContactRows::writeEdit(dataset::Dataset& kontakt, const QStringList& Text, const QString& Kind,
                             const QString& Reason, const QDateTime& Date) const {
  ControlsDisabled still(kontakt);
  kontakt.Edit();
  try {
    set(kontakt, "KONTAKTINHALT", bodyOf(Text));
    set(kontakt, "KONTAKTDATUM", Date.date());
    set(kontakt, "GRUND", Reason);
    set(kontakt, "APERREICHT", 0);
    if (!Kind.isEmpty()) set(kontakt, "KONTAKTART", Kind);
    kontakt.Post();
  } catch (...) {
    if (kontakt.State() != dataset::DatasetState::dsBrowse) kontakt.Cancel();
    throw;
  }
}

bool TContactRows::edit_kontakt(const QStringList& Text, const QString& Kind, const QString& Reason,
                                const QDateTime& Date) const {
  dataset::Dataset* kontakt = context_.kontakt ? context_.kontakt() : nullptr;
  if (!kontakt || !kontakt->Active() || kontakt->IsEmpty()) return false;
  // The row to change, found again after the refresh by its key.
  const db::Value key = kontakt->fieldByName(QStringLiteral("KONTAKT_ID")).value();
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      writeEdit(*kontakt, Text, Kind, Reason, Date);
      return true;
    } catch (const std::exception& e) {
      core::ConsoleLog(QStringLiteral("Tfrm_kontakt.edit_kontakt:") + QString::fromUtf8(e.what()), 0);
      if (attempt == 1 || !dynamic_cast<const db::ConcurrentChange*>(&e)) break;
      if (context_.refreshSession) context_.refreshSession();
      kontakt = context_.kontakt ? context_.kontakt() : nullptr;
      if (!kontakt || !kontakt->Active() || !kontakt->Locate(QStringLiteral("KONTAKT_ID"), key, 0)) break;
    }
  }
  core::ConsoleLog(QStringLiteral("Tfrm_kontakt.edit_kontakt: the contact was not changed"), 1);
  return false;
}

QByteArray storedBody(const dataset::Field& body) {
  const db::Value value = body.value();
  return value.kind() == db::Value::Kind::Bytes ? value.toBytes() : text::toCp1252(value.toString());
}

}  // namespace velmora::contacts
