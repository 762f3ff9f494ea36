/*
 * Lets the user create or change a relationship in a dialog and stores the result as a pair of
 * rows. Both commands fetch the connection first and prepare the dialog under a busy cursor whose
 * block ends before exec, so the user never works in the dialog under that cursor. An accepted
 * dialog is read into a RelationshipInput, written by the store on the session's transaction and
 * followed by the session's AfterWrite. A cancelled one returns before the write.
 */
#include "desk/relationships/relationship_commands.h"

#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/relationships/qv_relationships.h"
#include "desk/relationships/relationship_store.h"
#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/ui/wait_cursor.h"

namespace velmora::desk {

namespace {

struct Modules {
  database::TDATA* data = nullptr;
  database::TSYSTEMDATA* session = nullptr;
  db::Transaction* work = nullptr;
};

// A null session leaves work null, so the test below covers a missing session and a missing
// transaction alike. Callers may dereference all three pointers once this returns.
Modules connected() {
  Modules modules{database::DATA(), database::SYSTEMDATA(), nullptr};
  if (modules.session != nullptr) modules.work = modules.session->IBOTransaction();
  if (modules.data == nullptr || modules.work == nullptr)
    throw db::DatabaseError(QStringLiteral("Keine Verbindung zur Mandantendatenbank."));
  return modules;
}

RelationshipInput inputOf(const Tqv_relationships& dialog, int adressId) {
  return {adressId, dialog.partner(), dialog.relshipText(), dialog.relshipReturnText()};
}

QString field(const dataset::Dataset& set, const char* name) {
  const dataset::Field* found = set.findField(QLatin1String(name));
  return found ? found->asString() : QString();
}

// -1 covers both an absent field and NULL, the same marker the store uses for no id.
int intField(const dataset::Dataset& set, const char* name) {
  const dataset::Field* found = set.findField(QLatin1String(name));
  return found && !found->value().isNull() ? found->value().toInt() : -1;
}

// The partner as the dialog shows it: the address's names, or the contact
// person's.
TQuickSearchResult partnerOf(const dataset::Dataset& row) {
  TQuickSearchResult partner;
  partner.AdressId = intField(row, "ID2");
  partner.ApId = intField(row, "ID3");
  // FIRMA "Beta" with an empty FIRMA2 gives "Beta " here, hence the trim below. An ID3 of 12 takes
  // VORNAME and NACHNAME, which LoadRelationship selects just for rows that name a contact person.
  partner.Text = partner.ApId < 0 ? field(row, "FIRMA") + QLatin1Char(' ') + field(row, "FIRMA2")
                                  : field(row, "VORNAME") + QLatin1Char(' ') + field(row, "NACHNAME");
  partner.Text = partner.Text.trimmed();
  return partner;
}

}  // namespace

bool NewRelationship(int AdressId, int AdressKind, const QString& AdressName, QWidget* parent) {
  const Modules modules = connected();
  std::unique_ptr<Tqv_relationships> dialog;
  {
    // The pair is written by statements, not through SQL_RELATIONSHIP: the
    // card's list keeps showing the address's relationships meanwhile.
    ui::WaitCursor databaseWait(Qt::BusyCursor);
    dialog = std::make_unique<Tqv_relationships>(AdressName, AdressKind, parent);
  }
  if (dialog->exec() != QDialog::Accepted) return false;
  ui::WaitCursor databaseWait(Qt::BusyCursor);
  InsertRelationshipPair(*modules.work, inputOf(*dialog, AdressId));
  modules.session->AfterWrite();
  return true;
}

bool EditRelationship(int RelationshipId, int AdressKind, const QString& AdressName, QWidget* parent) {
  const Modules modules = connected();
  std::unique_ptr<Tqv_relationships> dialog;
  int owner = -1;
  {
    ui::WaitCursor databaseWait(Qt::BusyCursor);
    // This reopens the shared SQL_RELATIONSHIP on a single row, so a list shown from it has to be
    // loaded again afterwards, even when the dialog is cancelled.
    if (!LoadRelationship(*modules.data, RelationshipId)) return false;
    const dataset::Dataset& row = *modules.data->SQL_RELATIONSHIP;
    owner = intField(row, "ID1");
    dialog = std::make_unique<Tqv_relationships>(AdressName, AdressKind, parent);
    dialog->setPartner(partnerOf(row));
    dialog->setTypes(field(row, "RELSHIP"), GetReverseRelship(*modules.work, intField(row, "CHAIN"), RelationshipId));
  }
  if (dialog->exec() != QDialog::Accepted) return false;
  ui::WaitCursor databaseWait(Qt::BusyCursor);
  ReplaceRelationshipPair(*modules.work, RelationshipId, inputOf(*dialog, owner));
  modules.session->AfterWrite();
  return true;
}

}  // namespace velmora::desk
