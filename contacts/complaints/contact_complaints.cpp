/*
 * Runs the complaint dialog for a new or an existing complaint and keeps the complaint row, its
 * reason links and its contact in step. Both entry points put the shared COMPLIANT dataset on the
 * row, prepare the dialog, set the row to edit and hand the dialog a `confirmed` callback. The
 * dialog posts the row before it calls that callback, which then writes the contact. Reason links
 * are written while the dialog is open, so each entry point has its own way of undoing them on
 * cancel.
 */
#include "contacts/complaints/contact_complaints.h"

#include "contacts/complaints/complaint_store.h"
#include "contacts/complaints/qt_complaint.h"
#include "contacts/complaints/qt_complaint_reasons.h"
#include "contacts/contactrows/contact_rows.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "database/strings/direct_mru.h"
#include "database/strings/master_data_objects.h"
#include "database/users/velm_user.h"
#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QDate>

namespace velmora::contacts {

namespace {

bool usable(const ComplaintContext& c, const char* place) {
  // The session is tested before its transaction is asked for; a missing stored procedure object
  // also counts as unusable, since undoing a new complaint needs it.
  if (c.data && c.session && c.procedures && c.session->IBOTransaction()) return true;
  core::ConsoleLog(QLatin1String(place) + QStringLiteral(": ohne Sitzung und Datenmodul keine Reklamation."), 1);
  return false;
}

bool editing(const dataset::Dataset& set) {
  return set.State() == dataset::DatasetState::dsEdit || set.State() == dataset::DatasetState::dsInsert;
}

QString reasonOfToday() {
  return ui::translate("Reklamation vom ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

TContactRows contactRows(const ComplaintContext& c) {
  database::TDATA* data = c.data;
  database::TSYSTEMDATA* session = c.session;
  // The callbacks capture the two pointers by value, not the context, and look up KONTAKT and the
  // user each time they are called.
  return TContactRows({[data] { return data->KONTAKT; }, [session] { return session->UserManager().User(); },
                       [session] { session->RefreshDatabases(); }});
}

// The dialog on the complaint COMPLIANT holds, with its links and the reasons.
void prepareDialog(Tqt_complaint& dialog, database::TObjLinkZData& links, database::TStringsData& reasons,
                   int handlerId) {
  // Both sources must be set before FillReasonsMenu and ListReasons, which read them and show
  // nothing of a source that is null.
  dialog.links = &links;
  dialog.reasons = &reasons;
  dialog.selectHandler(handlerId);
  dialog.FillReasonsMenu();
  dialog.ListReasons();
}

QStringList linkedReasons(database::TObjLinkZData& links) {
  // Refreshed first, so that the texts are the stored ones; their order is that of the query,
  // which matters when two lists are compared.
  links.Refresh();
  QStringList texts;
  const database::QueryRows& rows = links.QueryDataSet();
  for (int row = 0; row < rows.rowCount(); ++row) texts << rows.value(row, QStringLiteral("WERT")).toString();
  return texts;
}

void restoreLinks(database::TObjLinkZData& links, int compliantId, const QStringList& texts) {
  try {
    // The current links are all removed and the saved texts added again, so the restored links are
    // new rows with the old texts.
    links.Select_Link = compliantId;
    links.DeleteAll();
    for (const QString& text : texts) links.Add(compliantId, text);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("EditContactComplaint.restoreLinks"));
  }
}

// A contact that was written for a complaint whose link then failed goes
// again, so that no contact names a complaint that does not name it.
void removeContact(const ComplaintContext& c, int kontaktId, int adressId) {
  // Runs inside the catch blocks of writeNewComplaintContact, so its own failure is logged here
  // and does not replace the error being handled.
  try {
    db::Statement remove(*c.session->IBOTransaction(), QStringLiteral("DELETE FROM KONTAKT WHERE KONTAKT_ID = :ID"));
    remove.setParam(QStringLiteral("ID"), kontaktId);
    remove.execute();
    // Reloads the address's contacts, so that KONTAKT no longer holds the deleted one.
    c.data->DoSql_Kontakt(adressId);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("NewContactComplaint.removeContact"));
  }
}

// The OK step of a new complaint: its contact, then the contact's key in the
// complaint. False (and no contact) when either write failed.
bool writeNewComplaintContact(const ComplaintContext& c, database::TObjLinkZData& links, int adressId) {
  dataset::Dataset& compliant = *c.data->COMPLIANT;
  // The dialog has already posted the row, so the summary shows the values the user confirmed.
  const QStringList lines = BuildComplaintText(currentComplaint(compliant, *c.session, links));
  const int apId = c.data->GetApIdByPrior(adressId, u'1');
  if (!c.data->KONTAKT->Active()) c.data->DoSql_Kontakt(adressId);
  const int kontaktId = contactRows(c).AddContact(adressId, apId, true, &lines, reasonOfToday(), contactresult::Done,
                                                  contactkind::Complaint);
  // A negative key means no contact was written. The complaint has not been changed yet, so there
  // is nothing to undo.
  if (kontaktId < 0) {
    ui::showMessage(ui::translate("Der Kontakt der Reklamation konnte nicht geschrieben werden."));
    return false;
  }
  try {
    // The dialog's post left the row browsing, so it needs a second edit to take the contact's
    // key.
    if (!editing(compliant)) compliant.Edit();
    compliant.fieldByName(QStringLiteral("KONTAKT_ID")).setValue(kontaktId);
    compliant.Post();
    return true;
  } catch (const db::ConcurrentChange&) {
    // The pending KONTAKT_ID is dropped before the contact it names is deleted; otherwise a later
    // post could store a key without a contact.
    if (editing(compliant)) compliant.Cancel();
    removeContact(c, kontaktId, adressId);
    database::answerConcurrentChange();
  } catch (const std::exception& e) {
    if (editing(compliant)) compliant.Cancel();
    removeContact(c, kontaktId, adressId);
    core::ConsoleLogException(e, QStringLiteral("NewContactComplaint"));
    ui::showMessage(ui::translate("Die Reklamation konnte nicht gespeichert werden."));
  }
  // False makes the dialog stay open and put the row back into edit, so the user can try again.
  return false;
}

// The OK step of a changed complaint: the contact's body, reason and date.
bool rewriteComplaintContact(const ComplaintContext& c, database::TObjLinkZData& links, int kontaktId) {
  dataset::Dataset& compliant = *c.data->COMPLIANT;
  dataset::Dataset& kontakt = *c.data->KONTAKT;
  const QStringList lines = BuildComplaintText(currentComplaint(compliant, *c.session, links));
  const QDate date = compliant.fieldByName(QStringLiteral("DATUM")).asDate();
  // edit_kontakt changes the current contact: that has to be this one.
  if (!kontakt.Active() || !kontakt.Locate(QStringLiteral("KONTAKT_ID"), kontaktId)) {
    // The contact may belong to an address other than the one loaded, so the contacts of the
    // complaint's own address are loaded before the second search.
    c.data->DoSql_Kontakt(compliant.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt());
    if (!kontakt.Locate(QStringLiteral("KONTAKT_ID"), kontaktId)) {
      core::ConsoleLog(QStringLiteral("EditContactComplaint: the contact of the complaint is gone"), 1);
      ui::showMessage(ui::translate("Der Kontakt der Reklamation konnte nicht geändert werden."));
      return false;
    }
  }
  // The reason text carries today's date, while the contact itself is dated at midnight of the
  // complaint's DATUM.
  if (contactRows(c).edit_kontakt(lines, QString(), reasonOfToday(), QDateTime(date, QTime(0, 0)))) return true;
  ui::showMessage(ui::translate("Der Kontakt der Reklamation konnte nicht geändert werden."));
  return false;
}

}  // namespace

ComplaintContext programComplaintContext(database::TvmCommonUserRights* rights) {
  // The owner stays null here; a caller that has a window sets it afterwards.
  ComplaintContext c;
  c.data = database::DATA();
  c.session = database::SYSTEMDATA();
  c.procedures = database::db_STOREDPROC();
  c.rights = rights;
  return c;
}

bool NewContactComplaint(const ComplaintContext& c, int AdressId) {
  if (!usable(c, "NewContactComplaint") || AdressId <= 0) return false;
  dataset::Dataset& compliant = *c.data->COMPLIANT;
  // Declared outside the try so that the cleanup below can see them: id stays -1 until the row
  // exists, and only a row that exists is deleted.
  int id = -1;
  bool recorded = false;
  try {
    // No complaint exists yet, so the links start on -1 and are moved to the real key after the
    // insert.
    database::TObjLinkZData links(c.session->IBODatabase, kComplaintReasonLinks, -1);
    database::TStringsData& reasons = c.data->vmStringsData1();
    reasons.Open(kComplaintReasons);
    Tqt_complaint dialog({c.data, c.session, c.rights}, c.owner);
    const int userId = c.session->UserManager().User();
    id = insertComplaint(*c.session->IBOTransaction(), AdressId, userId, QDate::currentDate());
    openComplaint(compliant, id);
    links.Select_Link = id;
    links.Refresh();
    prepareDialog(dialog, links, reasons, userId);
    compliant.Edit();
    // The list has to be filled before its first entry can be preselected as the result.
    dialog.Ergebnisfld->RefreshItems();
    dialog.Ergebnisfld->setItemIndex(0);
    // Captures the locals by reference, which holds because the dialog runs and ends within this
    // block.
    dialog.confirmed = [&] { return writeNewComplaintContact(c, links, AdressId); };
    recorded = dialog.exec() == QDialog::Accepted;
    if (!recorded) {
      // The pending edit is dropped before its row is deleted. Opening the deleted key afterwards
      // leaves COMPLIANT empty instead of showing a row that is gone.
      if (editing(compliant)) compliant.Cancel();
      deleteComplaint(links, *c.procedures, id);
      openComplaint(compliant, id);
    }
    return recorded;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("NewContactComplaint"));
  }
  // A failure before the dialog closed leaves no half-made complaint.
  if (id > 0 && !recorded) try {
      if (editing(compliant)) compliant.Cancel();
      // The links object of the try block no longer exists here, so a new one is made on the same
      // key.
      database::TObjLinkZData links(c.session->IBODatabase, kComplaintReasonLinks, id);
      deleteComplaint(links, *c.procedures, id);
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("NewContactComplaint"));
    }
  return false;
}

bool EditContactComplaint(const ComplaintContext& c, int KontaktId) {
  if (!usable(c, "EditContactComplaint") || KontaktId <= 0) return false;
  dataset::Dataset& compliant = *c.data->COMPLIANT;
  try {
    // Loads the complaint by its contact's key; the complaint's own key is then read from the row.
    c.data->DoSql_Compliant(KontaktId);
    if (!compliant.Active() || compliant.IsEmpty()) {
      core::ConsoleLog(QStringLiteral("EditContactComplaint: no complaint of contact %1").arg(KontaktId), 1);
      return false;
    }
    const int id = compliant.fieldByName(QStringLiteral("COMPLIANT_ID")).value().toInt();
    database::TObjLinkZData links(c.session->IBODatabase, kComplaintReasonLinks, id);
    database::TStringsData& reasons = c.data->vmStringsData1();
    reasons.Open(kComplaintReasons);
    Tqt_complaint dialog({c.data, c.session, c.rights}, c.owner);
    // With no reasons to choose from, the add button is then disabled instead of offering the
    // editor.
    dialog.offerEditorWithoutReasons = false;
    prepareDialog(dialog, links, reasons, compliant.fieldByName(QStringLiteral("MITARBEITER")).value().toInt());
    compliant.Edit();
    dialog.confirmed = [&] { return rewriteComplaintContact(c, links, KontaktId); };
    // Has to be taken before the dialog runs, as adding and removing reasons there changes the
    // stored links at once.
    const QStringList linkedBefore = linkedReasons(links);
    const bool changed = dialog.exec() == QDialog::Accepted;
    if (!changed) {
      if (editing(compliant)) compliant.Cancel();
      // The links were written as the user chose them: cancelling puts
      // back the ones the contact's body names.
      if (linkedReasons(links) != linkedBefore) restoreLinks(links, id, linkedBefore);
    }
    return changed;
  } catch (const std::exception& e) {
    // COMPLIANT is shared, so an error must not leave it in edit.
    if (editing(compliant)) compliant.Cancel();
    core::ConsoleLogException(e, QStringLiteral("EditContactComplaint"));
  }
  return false;
}

void ShowComplaintReasons() {
  database::TDATA* data = database::DATA();
  if (!data) {
    core::ConsoleLog(QStringLiteral("ShowComplaintReasons: ohne Datenmodul keine Reklamationsgründe."), 1);
    return;
  }
  // Works on the same strings object the complaint dialog uses for its reasons, and needs no
  // complaint or address.
  Tqt_complaint_reasons editor(data->vmStringsData1());
  editor.exec();
}

}  // namespace velmora::contacts
