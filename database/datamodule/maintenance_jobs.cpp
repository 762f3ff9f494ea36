#include "database/datamodule/maintenance_jobs.h"

#include "core/branding/brand_messages.h"
#include "core/console/system_console.h"
#include "database/datamodule/phone_index.h"
#include "database/session/progress_window.h"
#include "database/session/system_data.h"
#include "platform/dataset/count_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/sql_identifier.h"
#include "platform/db/statement.h"

namespace velmora::database {

namespace {

// The progress window repaints on every step; a step per this many rows.
constexpr int kProgressStride = 100;

std::function<void(const QString&)>& consoleErrorOutput() {
  static std::function<void(const QString&)> show = core::ConsoleError;
  return show;
}

TSYSTEMDATA& connectedSession() {
  TSYSTEMDATA* session = SYSTEMDATA();
  if (!session || !session->IBOTransaction())
    throw db::DatabaseError(QStringLiteral("Keine Verbindung zur Datenbank: die Sitzung ist nicht angemeldet."));
  return *session;
}

QString name(const QString& identifier) { return db::quoteIdentifier(db::normalizeIdentifier(identifier)); }

QString notEmpty(const QString& column) { return QStringLiteral("COALESCE(%1, '') <> ''").arg(name(column)); }

// Steps the progress window every kProgressStride rows.
class ProgressSteps {
 public:
  explicit ProgressSteps(QString info) : info_(std::move(info)) {}
  ~ProgressSteps() { StepProgressWindow(pending_, info_); }
  void step() {
    if (++pending_ < kProgressStride) return;
    StepProgressWindow(pending_, info_);
    pending_ = 0;
  }

 private:
  QString info_;
  int pending_ = 0;
};

// The progress window for a job; closed again on every way out.
class JobProgress {
 public:
  explicit JobProgress(int max) { ShowProgressWindow(max); }
  ~JobProgress() { CloseProgressWindow(); }
  JobProgress(const JobProgress&) = delete;
  JobProgress& operator=(const JobProgress&) = delete;
};

QString selectOfTable(const QString& Table, const QString& FirstColumn, const QString& SecondColumn) {
  QString sql = QStringLiteral("select * from %1 where (%2 or %3)")
                    .arg(name(Table), notEmpty(FirstColumn), notEmpty(SecondColumn));
  if (Table.compare(QLatin1String("AP"), Qt::CaseInsensitive) == 0)
    sql += QStringLiteral(" and COALESCE(APFIRMA, '') <> '") + QLatin1String(selfReferenceMark) + u'\'';
  return sql;
}

const QString kPrivateContactPersonsWhere =
    QStringLiteral(" from adresse A, ap B where (typ = 1 or typ = 2) and (a.adress_id = b.adress_id)");
const QString kPrivateContactPersons =
    QStringLiteral("select A.TYP, A.ADRESS_ID, B.ADRESS_ID, B.AP_ID") + kPrivateContactPersonsWhere;

int countPrivateContactPersons(db::Transaction& work) {
  db::Statement count(work, QStringLiteral("select count(*)") + kPrivateContactPersonsWhere);
  db::Cursor cursor = count.openCursor();
  return cursor.fetch() ? cursor.value(0).toInt() : 0;
}

}  // namespace

void setMaintenanceConsoleError(std::function<void(const QString&)> show) {
  consoleErrorOutput() = show ? std::move(show) : std::function<void(const QString&)>(core::ConsoleError);
}

bool RunUpdateScript(const QStringList& Lines, const TErrorEvent& OnError) {
  TSYSTEMDATA& session = connectedSession();
  TvelmSQLScriptCustom runner;
  runner.Script = Lines;
  runner.Database = &session.IBODatabase;
  runner.Transaction = session.IBOTransaction();
  runner.OnError = OnError;
  return runner.Execute();
}

void FillObjLinkzFromTable(const QString& Table, const QString& FirstColumn, const QString& SecondColumn, int FirstKind,
                           int SecondKind, const QString& LinkColumn, const QString& IdColumn) {
  TSYSTEMDATA& session = connectedSession();
  db::Statement select(*session.IBOTransaction(), selectOfTable(Table, FirstColumn, SecondColumn));
  db::Cursor cursor = select.openCursor();
  ProgressSteps progress(QStringLiteral("Telefonnummern aus %1 ...").arg(Table));
  while (cursor.fetch()) {
    const int id = cursor.value(IdColumn).toInt();
    const int link2 = LinkColumn.isEmpty() ? -1 : cursor.value(LinkColumn).toInt();
    const QString first = cursor.value(FirstColumn).toString();
    const QString second = cursor.value(SecondColumn).toString();
    if (!first.isEmpty()) setPhoneIndexEntry(session.IBODatabase, FirstKind, id, link2, first);
    if (!second.isEmpty()) setPhoneIndexEntry(session.IBODatabase, SecondKind, id, link2, second);
    progress.step();
  }
  cursor.close();
  session.AfterWrite();
}

void RebuildObjLinkzIndex() {
  try {
    TSYSTEMDATA& session = connectedSession();
    db::Transaction& work = *session.IBOTransaction();
    const auto rows =
        dataset::countRows(
            work, selectOfTable(QStringLiteral("adresse"), QStringLiteral("telefon"), QStringLiteral("handy"))) +
        dataset::countRows(work,
                           selectOfTable(QStringLiteral("AP"), QStringLiteral("Durchwahl"), QStringLiteral("ApHandy")));
    JobProgress window(int(std::min<std::int64_t>(rows, INT32_MAX)));
    db::Statement(work, QStringLiteral("delete from ObjLinkz where (objzid = 2) or (objzid = 4) or (objzid = 3) or "
                                       "(objzid = 5)"))
        .execute();
    session.AfterWrite();
    FillObjLinkzFromTable(QStringLiteral("adresse"), QStringLiteral("telefon"), QStringLiteral("handy"), 2, 4,
                          QString(), QStringLiteral("ADRESS_ID"));
    FillObjLinkzFromTable(QStringLiteral("AP"), QStringLiteral("Durchwahl"), QStringLiteral("ApHandy"), 3, 5,
                          QStringLiteral("ADRESS_ID"), QStringLiteral("AP_ID"));
  } catch (const std::exception&) {
    consoleErrorOutput()(core::BrandMessages().MsgReorganisationFailed);
  }
}

void MarkSelfReferenceAps() {
  try {
    TSYSTEMDATA& session = connectedSession();
    db::Transaction& work = *session.IBOTransaction();
    JobProgress window(countPrivateContactPersons(work));
    db::Statement select(work, kPrivateContactPersons);
    db::Statement update(work, QStringLiteral("UPDATE AP SET APFIRMA = 'REF' WHERE AP_ID = :AP_ID"));
    db::Cursor cursor = select.openCursor();
    ProgressSteps progress(QStringLiteral("Ansprechpartner privater Adressen ..."));
    while (cursor.fetch()) {
      update.setParam(QStringLiteral("AP_ID"), cursor.value(QStringLiteral("AP_ID")));
      update.execute();
      progress.step();
    }
    cursor.close();
    session.AfterWrite();
  } catch (const std::exception&) {
    consoleErrorOutput()(
        QStringLiteral("Verbindungsfehler.\nDer InterBase Server meldete Probleme beim Verbinden mit der "
                       "Datenbank.\nPrüfen Sie ob der InterBase Server installiert (Einzelplatz) bzw. hochgefahren "
                       "(C/S Version) wurde."));
  }
}

}  // namespace velmora::database
