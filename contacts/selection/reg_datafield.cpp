/*
 * Makes sure at start that each data field has its database view, named "E" plus the id. Start
 * walks the definitions through the inherited ForEachDataField; AddDataField checks for the view
 * and creates it if needed. Failures are logged and not passed on, so the start of the program
 * goes on.
 */
#include "contacts/selection/reg_datafield.h"

#include "core/log/velmconsole.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <utility>

namespace velmora::contacts {

namespace {

QString viewName(int id) { return u'E' + QString::number(id); }

// Firebird takes one statement without its terminator.
QString withoutTerminator(QString sql) {
  while (sql.endsWith(u';') || sql.endsWith(u' ')) sql.chop(1);
  return sql;
}

}  // namespace

TregDatafield::TregDatafield(SelectionContext context) : TfindDatafieldBasic(std::move(context)) {}

void TregDatafield::Start() {
  TfindDatafieldBasic::Start();
  try {
    ForEachDataField();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TregDatafield.Start"));
  }
}

void TregDatafield::AddDataField(const DataFieldRow& row) {
  // Caught for each row, so that one view that can't be created doesn't keep the others from being
  // made.
  try {
    if (!ViewExists(row.EIGENSCHAFT_ID)) CreateView(row.EIGENSCHAFT_ID);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TregDatafield.Start"));
  }
}

// Looks for a view of this name that reads from VADREIG; a view built on something else doesn't
// count.
bool TregDatafield::ViewExists(int EigenschaftId) {
  db::TransactionOptions options;
  options.readOnly = true;
  db::Transaction transaction(connectionOf(context()), options);
  db::Statement query(transaction,
                      QStringLiteral("SELECT count(RDB$VIEW_NAME) CN FROM RDB$VIEW_RELATIONS "
                                     "WHERE RDB$VIEW_NAME = :VIEW_NAME AND RDB$RELATION_NAME = 'VADREIG'"));
  query.setParam(QStringLiteral("VIEW_NAME"), viewName(EigenschaftId));
  db::Cursor cursor = query.openCursor();
  const bool exists = cursor.fetch() && cursor.value(QStringLiteral("CN")).toInt() > 0;
  cursor.close();
  query.close();
  transaction.commit();
  return exists;
}

QStringList TregDatafield::ViewSQL(int EigenschaftId) {
  const QString id = QString::number(EigenschaftId);
  // For id 12 this gives CREATE VIEW "E12". The columns are matched by position, so VERBINDUNG_ID
  // appears in the view as ID.
  return {QStringLiteral("CREATE VIEW \"E") + id + QStringLiteral("\" ("),
          QStringLiteral("\"WERT\","),
          QStringLiteral("\"ADRESS_ID\","),
          QStringLiteral("\"GRUPPE\","),
          QStringLiteral("\"ID\""),
          QStringLiteral(") AS"),
          QStringLiteral("SELECT WERT, ADRESS_ID, GRUPPE, VERBINDUNG_ID FROM VADREIG"),
          QStringLiteral("WHERE  EIGENSCHAFT_ID=") + id + u';'};
}

bool TregDatafield::CreateView(int EigenschaftId) {
  db::Connection& connection = connectionOf(context());
  // The transaction lives inside this block, so it has ended before the handler runs, and the
  // check there uses a new one.
  try {
    // Waits for another workstation's creation of the same view to end, so
    // that its outcome is known here.
    db::TransactionOptions options;
    options.lockTimeout = db::TransactionOptions::waitForever;
    db::Transaction transaction(connection, options);
    db::Statement create(transaction, withoutTerminator(ViewSQL(EigenschaftId).join(u'\n')));
    create.execute();
    create.close();
    transaction.commit();
  } catch (const db::DatabaseError&) {
    // Another workstation made it between the check and the creation: the
    // view is there, which is all that was wanted.
    if (ViewExists(EigenschaftId)) return false;
    // The view is still not there, so the error was a real one; AddDataField logs it.
    throw;
  }
  // Reached only after a successful commit, so views made by another workstation are not counted.
  ++created_;
  return true;
}

}  // namespace velmora::contacts
