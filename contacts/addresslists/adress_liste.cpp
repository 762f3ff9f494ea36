/*
 * Reads and writes the rows of AKTION and notices when another user has changed a list in between.
 * Both reads go through readList, which builds the TAktionInfo, remembers a digest of the row and
 * restores the selection state. A create or update runs in a short transaction of its own, apart
 * from the session's; an update locks the row and compares it with the remembered digest before it
 * writes. Both remember the new digest before the commit and store the selection state after it,
 * so a failed row write leaves the selection state alone.
 */
#include "contacts/addresslists/adress_liste.h"

#include "contacts/addresslists/list_row_versions.h"
#include "contacts/addresslists/search_record.h"
#include "contacts/addresslists/selection_state.h"
#include "core/agent/merlin.h"
#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"
#include "core/log/velmconsole.h"
#include "database/schemafuncs/address_list_conversion.h"
#include "database/session/system_data.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QDate>
#include <QRegularExpression>

#include <optional>
#include <stdexcept>

namespace velmora::contacts {

namespace {

// The columns of a list's row, in this order; the six of the digest
// (list_row_versions.h) start at kDigestFirst.
constexpr const char* kColumns =
    "select AKTION_ID, CREATED, AKTION_NAME, \"SQL\", FIELDVALS, MITARBEITER, CNTSQL, UPDATED from AKTION";
// Column 2 of kColumns is column 0 of kDigestColumns, and the six names must stay in the same
// order in both: the digest depends on the order, so an unchanged row would otherwise look
// changed.
constexpr int kDigestFirst = 2;
constexpr const char* kDigestColumns = "AKTION_NAME, \"SQL\", FIELDVALS, MITARBEITER, CNTSQL, UPDATED";

database::TSYSTEMDATA& session() {
  database::TSYSTEMDATA* s = database::SYSTEMDATA();
  if (s == nullptr || s->IBOTransaction() == nullptr) throw std::runtime_error("no open tenant");
  return *s;
}

// Null and empty text both give an empty list. A trailing break counts as a line: "A\r\nB\r\n"
// gives "A", "B" and "".
QStringList memoLines(const db::Value& value) {
  if (value.isNull()) return {};
  QString text = value.toString();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

db::Value memo(const QStringList& lines) { return db::Value(lines.join(QStringLiteral("\r\n"))); }

// The record to store: Info's own search record (a new one when it has none
// of the right size) with the three texts in their blocks. Raises
// SearchTextTooLong before anything is written.
QByteArray recordToStore(const TAktionInfo& Info) {
  QByteArray record = Info.FieldValues.size() == kSearchRecordSize ? Info.FieldValues : newSearchRecord();
  writeSearchBlock(record, SearchBlock::Select, Info.SelectText);
  writeSearchBlock(record, SearchBlock::Where, Info.WhereText);
  writeSearchBlock(record, SearchBlock::Order, Info.OrderText);
  return record;
}

void showTooLong(const SearchTextTooLong& e) {
  ui::messageDlg(QString::fromUtf8(e.what()), ui::MessageKind::Error, ui::Button::Ok);
}

void sayRecordOutdated() {
  core::Merlin_Alternate(
      {QStringLiteral("Surprised")},
      ui::translate("Die Adressliste wurde mit einer vorangegangenen ") +
          core::GetBrandString(core::brand::kProductName, QString::fromLatin1(core::brand::kDefaultProductName)) +
          ui::translate(" Version erstellt. Sie mussen die Adressliste") +
          ui::translate(" nocheinmal neu selekieren und die alte Adressliste löschen."));
}

// The list at the cursor's row (columns of kColumns); null when its search
// record is not 16184 bytes long.
std::unique_ptr<TAktionInfo> readAktionInfo(const db::Cursor& row) {
  // The record is tested before anything else, so a row with an outdated one gives no list and
  // leaves no digest behind.
  QByteArray record;
  if (!database::ReadBlobOfSize(record, kSearchRecordSize, row.value(4))) {
    core::ConsoleLog(QStringLiteral("error reading blob from aktion"), 1);
    sayRecordOutdated();
    return nullptr;
  }
  auto info = std::make_unique<TAktionInfo>();
  info->AKTION_ID = row.value(0).toInt();
  info->Created = QDateTime(row.value(1).toDate(), QTime(0, 0));
  info->AKTION_NAME = row.value(2).toString();
  info->SQL = memoLines(row.value(3));
  // A null owner becomes -1, the value for all users, and an update then writes -1 back.
  info->Mitarbeiter = row.isNull(5) ? -1 : row.value(5).toInt();
  info->CNTSQL = memoLines(row.value(6));
  info->Updated = QDateTime(row.value(7).toDate(), QTime(0, 0));
  info->FieldValues = record;
  // The three texts come from the record's blocks, not from the "SQL" column, which only fills
  // info->SQL.
  info->SelectText = readSearchBlock(record, SearchBlock::Select);
  info->WhereText = readSearchBlock(record, SearchBlock::Where);
  info->OrderText = readSearchBlock(record, SearchBlock::Order);
  detail::rememberRowVersion(info->AKTION_ID, detail::rowDigest(row, kDigestFirst));
  return info;
}

// The first list the condition finds (ReadAktionInfo), its selection state
// restored.
std::unique_ptr<TAktionInfo> readList(const QString& condition, const db::Value& value) {
  std::unique_ptr<TAktionInfo> info;
  try {
    db::Statement select(*session().IBOTransaction(), QString::fromLatin1(kColumns) + u' ' + condition);
    select.setParam(0, value);
    db::Cursor cursor = select.openCursor();
    if (!cursor.fetch()) return nullptr;
    info = readAktionInfo(cursor);
  } catch (const std::exception&) {
    // A failure, a missing tenant included, is logged and looks to the caller like a list that was
    // not found.
    core::ConsoleLogDatabase(0, QStringLiteral("AKTION"));
    return nullptr;
  }
  // Runs once statement and cursor are gone, and only for a list that could be read; otherwise the
  // present selection state stays as it is.
  if (info) detail::restoreSelectionState(info->AKTION_ID);
  return info;
}

bool nameTaken(db::Transaction& transaction, const QString& name) {
  // The cast gives the parameter a type, which upper() on a bare ? would not supply.
  db::Statement count(
      transaction,
      QStringLiteral("select count(*) from AKTION where upper(AKTION_NAME) = upper(cast(? as varchar(80)))"));
  count.setParam(0, name);
  db::Cursor cursor = count.openCursor();
  return cursor.fetch() && cursor.value(0).toInt() > 0;
}

// Name, then "Name 1", "Name 2" ... until no list has it (without regard to case).
QString uniqueName(db::Transaction& transaction, const QString& name) {
  QString candidate = name;
  // The number is added to the original name, not to the last candidate: with "Kunden" and "KUNDEN
  // 1" taken, the result is "Kunden 2".
  for (int counter = 1; nameTaken(transaction, candidate); ++counter)
    candidate = name + u' ' + QString::number(counter);
  return candidate;
}

const QString kChangedByOther = QStringLiteral(
    "Die Adressliste konnte nicht geändert werden, da soeben ein anderer Benutzer die Adressliste geändert hat. "
    "Aktualisieren Sie die Datenbank und führen Sie den Vorgang erneut aus.");

void warnChangedByOther() {
  ui::messageDlg(ui::translate(kChangedByOther.toUtf8().constData()), ui::MessageKind::Warning, ui::Button::Ok);
}

// Locks the list's row for the transaction and tells whether it is still
// as this program last saw it (a row it never saw counts as unchanged).
// Raises "Addresslist not found." without the row; a row that another
// transaction holds raises the database error.
bool lockUnchanged(db::Transaction& transaction, int aktionId) {
  // The lock lasts from this comparison to the end of the transaction, so no other user can change
  // the row between the check and the update. The call has to come before the transaction's own
  // update, after which the row would no longer match the remembered digest.
  db::Statement select(transaction, QStringLiteral("select %1 from AKTION where AKTION_ID = ? for update with lock")
                                        .arg(QLatin1String(kDigestColumns)));
  select.setParam(0, aktionId);
  db::Cursor cursor = select.openCursor();
  if (!cursor.fetch()) throw std::runtime_error("Addresslist not found.");
  const QByteArray seen = detail::rememberedRowVersion(aktionId);
  return seen.isEmpty() || seen == detail::rowDigest(cursor, 0);
}

// Reads the row back inside the writing transaction, since the digest must cover the values as the
// database holds them, not as they were passed. Without it the next update from this program would
// take its own change for another user's.
void rememberStoredRow(db::Transaction& transaction, int aktionId) {
  db::Statement select(transaction,
                       QStringLiteral("select %1 from AKTION where AKTION_ID = ?").arg(QLatin1String(kDigestColumns)));
  select.setParam(0, aktionId);
  db::Cursor cursor = select.openCursor();
  if (cursor.fetch()) detail::rememberRowVersion(aktionId, detail::rowDigest(cursor, 0));
}

// The session's table of lists (the list manager's grid) shows the row as
// written, unless a row of it is being edited there.
void refreshListTable() {
  // The row is committed by now, so a failing refresh is only logged: passed on, it would make
  // CreateAdressList return -1 for a list that exists.
  try {
    database::TSYSTEMDATA* s = database::SYSTEMDATA();
    if (s != nullptr && s->AKTION != nullptr && s->AKTION->State() == dataset::DatasetState::dsBrowse)
      s->AKTION->Refresh();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAdressliste.RefreshAktion"));
  }
}

db::Transaction writeTransaction() {
  db::TransactionOptions options;
  // ReadCommitted lets lockUnchanged see what others have committed up to now; noWait makes a
  // locked row fail at once instead of holding up the main thread.
  options.isolation = db::Isolation::ReadCommitted;
  options.lockTimeout = db::TransactionOptions::noWait;
  return db::Transaction(session().IBODatabase, options);
}

}  // namespace

TAdressliste::TAdressliste(QObject* owner) : TBasicFunc(owner) {
  LstImgField = QStringLiteral("SPERRE_AUTHORITY");
  LstDataField = QStringLiteral("ADRESS_ID");
  LstDataField2 = QStringLiteral("SERVICENUMMER");
}

TAdressliste::~TAdressliste() = default;

std::unique_ptr<TAktionInfo> TAdressliste::GetAdressListByID(int AktionId) {
  return readList(QStringLiteral("where AKTION_ID = ?"), db::Value(AktionId));
}

std::unique_ptr<TAktionInfo> TAdressliste::GetAdressListByName(const QString& Name) {
  return readList(QStringLiteral("where upper(AKTION_NAME) = upper(cast(? as varchar(80)))"), db::Value(Name));
}

int TAdressliste::CreateAdressList(TAktionInfo& Info) {
  try {
    const QByteArray record = recordToStore(Info);
    db::Transaction transaction = writeTransaction();
    const QString name = uniqueName(transaction, Info.AKTION_NAME);
    db::Statement insert(transaction, QStringLiteral("insert into AKTION (CREATED, UPDATED, \"SQL\", AKTION_NAME, "
                                                     "MITARBEITER, CNTSQL, FIELDVALS) values (?, ?, ?, ?, ?, ?, ?) "
                                                     "returning AKTION_ID"));
    const QDate today = QDate::currentDate();
    insert.setParam(0, today);
    insert.setParam(1, today);
    // The column gets the three texts in the order select, where, order; Info.SQL itself is not
    // written.
    insert.setParam(2, memo({Info.SelectText, Info.WhereText, Info.OrderText}));
    insert.setParam(3, name);
    insert.setParam(4, Info.Mitarbeiter);
    insert.setParam(5, memo(Info.CNTSQL));
    insert.setParam(6, record);
    insert.execute();
    const int aktionId = insert.output(0).toInt();
    rememberStoredRow(transaction, aktionId);
    transaction.commit();
    // Set only after the commit, so a failed save leaves the caller's name as it was.
    Info.AKTION_NAME = name;
    refreshListTable();
    if (!detail::storeSelectionState(aktionId))
      core::ConsoleLog(
          QStringLiteral("TAdressliste.CreateAdressList: no selection state stored for list %1.").arg(aktionId), 1);
    return aktionId;
  } catch (const SearchTextTooLong& e) {
    // This handler has to stand before the one for std::exception, which would also catch this
    // type and only log it, leaving the user without a message.
    showTooLong(e);
    core::ConsoleLogException(e, QStringLiteral("TAdressliste.CreateAdressList"));
    return -1;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAdressliste.CreateAdressList"));
    return -1;
  }
}

bool TAdressliste::UpdateAdressList(const TAktionInfo& Info) {
  QByteArray record;
  try {
    record = recordToStore(Info);
  } catch (const SearchTextTooLong& e) {
    showTooLong(e);
    return false;
  }
  try {
    db::Transaction transaction = writeTransaction();
    if (!lockUnchanged(transaction, Info.AKTION_ID)) {
      // Ends the transaction first, so that the row is not left locked while the message is open.
      transaction.rollback();
      warnChangedByOther();
      return false;
    }
    db::Statement update(transaction, QStringLiteral("update AKTION set UPDATED = ?, \"SQL\" = ?, AKTION_NAME = ?, "
                                                     "MITARBEITER = ?, CNTSQL = ?, FIELDVALS = ? where AKTION_ID = ?"));
    update.setParam(0, QDate::currentDate());
    update.setParam(1, memo({Info.SelectText, Info.WhereText, Info.OrderText}));
    update.setParam(2, Info.AKTION_NAME);
    update.setParam(3, Info.Mitarbeiter);
    update.setParam(4, memo(Info.CNTSQL));
    update.setParam(5, record);
    update.setParam(6, Info.AKTION_ID);
    update.execute();
    rememberStoredRow(transaction, Info.AKTION_ID);
    transaction.commit();
    session().AfterWrite();
    refreshListTable();
  } catch (const db::DatabaseError& e) {
    // A row locked by someone else arrives here as well, and every database error gives the same
    // warning. The "Addresslist not found." error is a plain std::runtime_error and passes through
    // to the caller.
    core::ConsoleLogException(e, QStringLiteral("TAdressliste.UpdateAdressList"));
    warnChangedByOther();
    return false;
  }
  if (!detail::storeSelectionState(Info.AKTION_ID))
    core::ConsoleLog(
        QStringLiteral("TAdressliste.UpdateAdressList: no selection state stored for list %1.").arg(Info.AKTION_ID), 1);
  return true;
}

// Runs in the session's transaction, unlike the list writes, and expects exactly one row: an
// unknown ADRESS_ID updates 0 rows, which raises and comes back as a logged false.
bool TAdressliste::ChangeMitarbeiterID(int AdressId, int WorkerId) {
  try {
    db::Statement update(*session().IBOTransaction(),
                         QStringLiteral("UPDATE ADRESSE SET SERVICENUMMER = ? WHERE ADRESS_ID = ?"));
    update.setParam(0, WorkerId);
    update.setParam(1, AdressId);
    if (update.execute() != 1) throw std::runtime_error("no address " + std::to_string(AdressId));
    session().AfterWrite();
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAdressliste.ChangeMitarbeiterID"));
    return false;
  }
}

}  // namespace velmora::contacts
