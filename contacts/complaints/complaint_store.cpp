/*
 * Reads and writes the complaint rows behind the dialog. insertComplaint fills only the address,
 * date and handler; postComplaint adds the year, month and week when the row is posted.
 * openComplaint leaves the dataset on one row, and postComplaint and currentComplaint work on
 * whatever row is current there. Nothing here catches errors, so they reach the caller.
 */
#include "contacts/complaints/complaint_store.h"

#include "contacts/complaints/complaint_date_parts.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "database/strings/master_data_objects.h"
#include "platform/dataset/dataset.h"
#include "platform/db/statement.h"

namespace velmora::contacts {

namespace {

const QString kColumns = QStringLiteral(
    "select KONTAKT_ID, ADRESS_ID, ERGEBNIS, VERMERK, SYEAR, SMONTH, SWEEK, DATUM, MITARBEITER, COMPLIANT_ID, "
    "PRODUKT from COMPLIANT");

void set(dataset::Dataset& compliant, const char* field, const db::Value& value) {
  compliant.fieldByName(QLatin1String(field)).setValue(value);
}

}  // namespace

int insertComplaint(db::Transaction& work, int adressId, int userId, const QDate& date) {
  db::Statement insert(work, QStringLiteral("INSERT INTO COMPLIANT (ADRESS_ID, DATUM, MITARBEITER) "
                                            "VALUES (:ADRESS_ID, :DATUM, :MITARBEITER) RETURNING COMPLIANT_ID"));
  insert.setParam(QStringLiteral("ADRESS_ID"), adressId);
  insert.setParam(QStringLiteral("DATUM"), date);
  insert.setParam(QStringLiteral("MITARBEITER"), userId);
  insert.execute();
  return insert.output(QStringLiteral("COMPLIANT_ID")).toInt();
}

bool openComplaint(dataset::Dataset& compliant, int compliantId) {
  // The statement and its parameter change, so the dataset is closed first; an unknown key leaves
  // it open but empty.
  compliant.Close();
  compliant.setSql(kColumns + QStringLiteral(" WHERE COMPLIANT_ID = :ID"));
  compliant.setParam(QStringLiteral("ID"), compliantId);
  compliant.Open();
  return !compliant.IsEmpty();
}

void postComplaint(dataset::Dataset& compliant, int handlerId) {
  // A row already in edit or insert keeps its pending changes and goes straight to the post.
  if (compliant.State() == dataset::DatasetState::dsBrowse) compliant.Edit();
  set(compliant, "MITARBEITER", handlerId);
  // Read from the row at posting time, so a date changed in the dialog counts: 15 March 2024
  // stores 2024, 3 and 11. An invalid date stores three zeros.
  const ComplaintDateParts parts = complaintDateParts(compliant.fieldByName(QStringLiteral("DATUM")).asDate());
  set(compliant, "SYEAR", parts.year);
  set(compliant, "SMONTH", parts.month);
  set(compliant, "SWEEK", parts.week);
  compliant.Post();
}

ComplaintSummary currentComplaint(const dataset::Dataset& compliant, const database::TSYSTEMDATA& session,
                                  database::TObjLinkZData& links) {
  const auto text = [&](const char* field) { return compliant.fieldByName(QLatin1String(field)).asString(); };
  ComplaintSummary summary;
  summary.date = compliant.fieldByName(QStringLiteral("DATUM")).asDate();
  summary.handler = session.GetUserName(compliant.fieldByName(QStringLiteral("MITARBEITER")).value().toInt());
  summary.product = text("PRODUKT");
  summary.result = text("ERGEBNIS");
  summary.note = text("VERMERK");
  // The caller must have selected this complaint in the links; the refresh only brings in reasons
  // added or removed since.
  links.Refresh();
  const database::QueryRows& rows = links.QueryDataSet();
  for (int row = 0; row < rows.rowCount(); ++row) summary.reasons << rows.value(row, QStringLiteral("WERT")).toString();
  return summary;
}

void deleteComplaint(database::TObjLinkZData& links, database::Tdb_STOREDPROC& procedures, int compliantId) {
  // DeleteAll takes no key, so the selection has to name the complaint first.
  links.Select_Link = compliantId;
  links.DeleteAll();
  procedures.sp_DeleteCompliant(compliantId);
  links.Refresh();
}

}  // namespace velmora::contacts
