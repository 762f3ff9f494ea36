#include "database/storedproc/stored_procedures.h"

#include "core/log/velmconsole.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/stored_procedure.h"
#include "platform/db/transaction.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace velmora::database {

namespace {

Tdb_STOREDPROC* theModule = nullptr;

// One call of a procedure: its inputs by name, then run.
class ProcedureCall {
 public:
  ProcedureCall(db::Transaction& transaction, const char* name) : procedure_(transaction, QString::fromLatin1(name)) {}

  ProcedureCall& in(const char* input, const db::Value& value) {
    procedure_.setInput(QString::fromLatin1(input), value);
    return *this;
  }

  db::StoredProcedure run() {
    procedure_.execute();
    return std::move(procedure_);
  }

 private:
  db::StoredProcedure procedure_;
};

// The inputs that creating and updating a stored document share.
ProcedureCall& withDocument(ProcedureCall& call, int Id2, int Id3, const QString& FileName, const QString& Descr,
                            const QByteArray& Content, const QString& Encrypt, int Compressed) {
  return call.in("ID2", Id2)
      .in("ID3", Id3)
      .in("FILENAME", FileName)
      .in("DESCR", Descr)
      .in("CONTENT", Content)
      .in("COMPRESSED", Compressed)
      .in("ENCRYPT", Encrypt);
}

void logFailure(const char* wrapper) {
  core::ConsoleLog(QString::fromLatin1(wrapper) + QStringLiteral(" execution failed."), 1);
}

// Runs work; any error is logged as the wrapper's failure. True on success.
template <typename Work>
bool attempt(const char* wrapper, Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception&) {
    logFailure(wrapper);
    return false;
  }
}

db::Value textOrNull(const QString& text) { return text.isEmpty() ? db::Value() : db::Value(text); }

QString text(const db::StoredProcedure& procedure, const char* output) {
  return procedure.output(QString::fromLatin1(output)).toString();
}

}  // namespace

Tdb_STOREDPROC::Tdb_STOREDPROC(std::function<db::Transaction*()> session, QObject* parent)
    : QObject(parent),
      CurrentUser([] { return -1; }),
      LanguageScheme([] { return QString(); }),
      session_(std::move(session)) {
  theModule = this;
}

Tdb_STOREDPROC::Tdb_STOREDPROC(db::Transaction& session, QObject* parent)
    : Tdb_STOREDPROC([&session] { return &session; }, parent) {}

Tdb_STOREDPROC::~Tdb_STOREDPROC() {
  if (theModule == this) theModule = nullptr;
}

Tdb_STOREDPROC* db_STOREDPROC() { return theModule; }

void Tdb_STOREDPROC::BindMergeProcedures(db::Transaction* transaction) { merge_ = transaction; }

db::Transaction& Tdb_STOREDPROC::session() const {
  db::Transaction* transaction = session_ ? session_() : nullptr;
  if (transaction == nullptr) throw db::DatabaseError(QStringLiteral("Keine Verbindung zur Datenbank."));
  return *transaction;
}

db::Transaction& Tdb_STOREDPROC::mergeTransaction() const { return merge_ ? *merge_ : session(); }

int Tdb_STOREDPROC::newestId(const char* wrapper, const char* procedure, const char* output) {
  int id = -1;
  attempt(wrapper, [&] { id = ProcedureCall(session(), procedure).run().output(QString::fromLatin1(output)).toInt(); });
  return id;
}

int Tdb_STOREDPROC::sp_GetAdressID() { return newestId("sp_GetAdressID", "GETADRESSEID", "ADRID"); }

int Tdb_STOREDPROC::sp_GetCompliantID() { return newestId("sp_GetCompliantID", "GETCOMPLIANTID", "COMPLIANT_ID"); }

int Tdb_STOREDPROC::sp_GetEigenschaftID() {
  return newestId("sp_GetEigenschaftID", "GETEIGENSCHAFTIF", "EIGENSCHAFTID");
}

int Tdb_STOREDPROC::sp_GetKontaktID() { return newestId("sp_GetKontaktID", "GETKONTAKTID", "KONTAKTID"); }

void Tdb_STOREDPROC::sp_UpdateAdrArt(const QString& NewName, const QString& OldName) {
  try {
    UpdateAdrArt(NewName, OldName);
  } catch (const std::exception&) {
    // Logged by UpdateAdrArt.
  }
}

void Tdb_STOREDPROC::UpdateAdrArt(const QString& NewName, const QString& OldName) {
  try {
    ProcedureCall(session(), "ADRART_UPDATE").in("adrartname", NewName).in("oldname", OldName).run();
  } catch (const std::exception&) {
    logFailure("sp_UpdateAdrArt");
    throw;
  }
}

void Tdb_STOREDPROC::sp_DeleteCompliant(int CompliantId) {
  attempt("sp_DeleteCompliant",
          [&] { ProcedureCall(session(), "DELETECOMPLIANT").in("compliantid", CompliantId).run(); });
}

void Tdb_STOREDPROC::sp_DELETEEIGENSCHAFT(int EigenschaftId) {
  attempt("sp_DELETEEIGENSCHAFT",
          [&] { ProcedureCall(session(), "DELETEEIGENSCHAFT").in("eigenschaftid", EigenschaftId).run(); });
}

void Tdb_STOREDPROC::sp_CreateTemplate(const QString& Bezeichnung, const QString& Beschreibung, const QString& WordFile,
                                       int Std, const QByteArray& RtfText, const QString& O1, const QString& O2,
                                       const QString& O3, const QString& O4, const QString& O5) {
  attempt("sp_CreateTemplate", [&] {
    ProcedureCall(session(), "CREATETEMPLATE")
        .in("BEZEICHNUNG", Bezeichnung)
        .in("BESCHREIBUNG", Beschreibung)
        .in("WORDFILE", WordFile)
        .in("STD", Std)
        .in("RTFTEXT", RtfText)
        .in("O1", textOrNull(O1))
        .in("O2", textOrNull(O2))
        .in("O3", textOrNull(O3))
        .in("O4", textOrNull(O4))
        .in("O5", textOrNull(O5))
        .in("Language", LanguageScheme())
        .run();
  });
}

void Tdb_STOREDPROC::sp_GetAdressName(int AdressId, QString& Name1, QString& Name2, int& Typ) {
  readNames("sp_GetAdressName", "GETADRESSNAME", "ADRESSID", AdressId, "TYP", Name1, Name2, Typ);
}

void Tdb_STOREDPROC::sp_GetAPName(int ApId, QString& Name1, QString& Name2, int& Anrede) {
  readNames("sp_GetAPName", "GETAPNAME", "APID", ApId, "ANREDE", Name1, Name2, Anrede);
}

void Tdb_STOREDPROC::readNames(const char* wrapper, const char* procedure, const char* input, int id,
                               const char* numberOutput, QString& Name1, QString& Name2, int& number) {
  attempt(wrapper, [&] {
    const db::StoredProcedure p = ProcedureCall(session(), procedure).in(input, id).run();
    QString name1 = text(p, "NAME1");
    QString name2 = text(p, "NAME2");
    const int value = p.output(QString::fromLatin1(numberOutput)).toInt();
    Name1 = std::move(name1);  // all three only once every output was read
    Name2 = std::move(name2);
    number = value;
  });
}

int Tdb_STOREDPROC::sp_velmdoc_create(int Id2, int Id3, const QString& FileName, const QString& Descr,
                                      const QByteArray& Content, const QString& Encrypt, int Compressed) {
  int id = -1;
  attempt("sp_velmdoc_create", [&] {
    ProcedureCall call(session(), "CREATEVELMDOC");
    id = withDocument(call, Id2, Id3, FileName, Descr, Content, Encrypt, Compressed)
             .run()
             .output(QStringLiteral("NEWID"))
             .toInt();
  });
  return id;
}

bool Tdb_STOREDPROC::sp_velmdoc_update(int Id, int Id2, int Id3, const QString& FileName, const QString& Descr,
                                       const QByteArray& Content, const QString& Encrypt, int Compressed) {
  return attempt("sp_velmdoc_update", [&] {
    ProcedureCall call(session(), "UPDATEVELMDOC");
    call.in("ID", Id);
    withDocument(call, Id2, Id3, FileName, Descr, Content, Encrypt, Compressed).run();
  });
}

void Tdb_STOREDPROC::sp_velmdoc_delete(int Id) {
  attempt("sp_velmdoc_delete", [&] { ProcedureCall(session(), "DELETEVELMDOC").in("ID", Id).run(); });
}

void Tdb_STOREDPROC::sp_velmdoc_deleteall(int KontaktId) {
  attempt("sp_velmdoc_deleteall",
          [&] { ProcedureCall(session(), "DELETEALLVELMDOC").in("CONTACTID", KontaktId).run(); });
}

std::unique_ptr<TPartner> Tdb_STOREDPROC::sp_GetApInfoExt(int AdressId, const QString& Prior) {
  try {
    const db::StoredProcedure p =
        ProcedureCall(session(), "GETAPINFOEXT").in("ADRESSID", AdressId).in("PPRIOR", Prior).run();
    if (p.output(QStringLiteral("COUNTAP")).toInt() <= 0) return nullptr;
    auto partner = std::make_unique<TPartner>();
    partner->adressid = AdressId;
    partner->apid = text(p, "APID");
    partner->vorname = text(p, "VORNAME");
    partner->nachname = text(p, "NACHNAME");
    partner->telefon = text(p, "DURCHWAHL");
    partner->telefax = text(p, "APTELEFAX");
    partner->handy = text(p, "APHANDY");
    partner->position = text(p, "POSI");
    partner->birthday = p.output(QStringLiteral("GEBURTSTAG")).toDate();
    partner->usebirthday = p.output(QStringLiteral("USEGEBURTSTAG")).toInt() == 0;
    partner->geschlechtIx = p.output(QStringLiteral("GESCHLECHT")).toInt();
    partner->geschlecht = partner->geschlechtIx == 0;
    partner->adressart = text(p, "APADRART");
    partner->strasse = text(p, "APSTR");
    partner->plz = text(p, "APPLZ");
    partner->ort = text(p, "APORT");
    partner->titel = text(p, "TITEL");
    partner->prior = text(p, "PRIOR");
    partner->email = text(p, "APEMAIL");
    return partner;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("sp_GetApInfoExt"));
    return nullptr;
  }
}

bool Tdb_STOREDPROC::CopyFieldValues(int OldRefId, int NewRefId, const QString& Grp) {
  try {
    ProcedureCall(session(), "COPYFIELDVALS")
        .in("OLD_REF_ID", OldRefId)
        .in("NEW_REF_ID", NewRefId)
        .in("GRP", Grp)
        .run();
    return true;
  } catch (const std::exception&) {
    logFailure("CopyFieldValues");
    throw;
  }
}

int Tdb_STOREDPROC::ExistsFieldValues(int OldRefId, const QString& Grp) {
  try {
    return ProcedureCall(session(), "EXISTSFIELDVALS")
        .in("OLD_REF_ID", OldRefId)
        .in("GRP", Grp)
        .run()
        .output(QStringLiteral("RESCOUNT"))
        .toInt();
  } catch (const std::exception&) {
    logFailure("ExistsFieldValues");
    throw;
  }
}

// Both merge procedures commit their transaction: the mail merge's own one
// is not auto-commit. The retaining form keeps the cursors that the session
// has open in its transaction.
void Tdb_STOREDPROC::CreateTermin(int AdrId, int ApId, int UserId, const QDate& Datum, const QTime& Uhrzeit,
                                  const QString& Betreff, int Art, int UseTime, const QDate& EndDate,
                                  const QTime& EndTime) {
  attempt("CreateTermin", [&] {
    db::Transaction& transaction = mergeTransaction();
    const QDateTime now = QDateTime::currentDateTime();
    ProcedureCall(transaction, "CREATEENGAGING")
        .in("ADRID", AdrId)
        .in("USERID", UserId)
        .in("APID", ApId)
        .in("DATUM", Datum)
        .in("UHRZEIT", Uhrzeit)
        .in("BETREFF", Betreff)
        .in("ART", Art)
        .in("USETIME", UseTime)
        .in("CREATOR", CurrentUser())
        .in("CREATED", now.date())
        .in("CREATEDTIME", now.time())
        .in("ENDDATE", EndDate)
        .in("ENDTIME", EndTime)
        .in("EXT1", db::Value())
        .in("EXT2", db::Value())
        .run();
    transaction.commitRetaining();
  });
}

int Tdb_STOREDPROC::sp_CreateContact(int AdressId, int UserId, int ApId, const QDateTime& Datum,
                                     const QDateTime& Created, int APreached, const QString& Kontaktart,
                                     const QString& Ergebnis, const QString& Grund, const QString& Inhalt) {
  db::Transaction& transaction = mergeTransaction();
  const int id = ProcedureCall(transaction, "CREATECONTACT")
                     .in("ADRID", AdressId)
                     .in("USERID", UserId)
                     .in("APID", ApId)
                     .in("DATUM", Datum)
                     .in("CREATED", Created)
                     .in("APREACHED", APreached)
                     .in("KONTAKTART", Kontaktart)
                     .in("ERGEBNIS", Ergebnis)
                     .in("GRUND", Grund)
                     .in("INHALT", Inhalt)
                     .in("LEN", -1)
                     .run()
                     .output(QStringLiteral("CONTACTID"))
                     .toInt();
  transaction.commitRetaining();
  return id;
}

void DeleteOrdersWithoutKontakt() {
  Tdb_STOREDPROC* module = db_STOREDPROC();
  if (!module) throw std::logic_error("DeleteOrdersWithoutKontakt: Tdb_STOREDPROC is not created.");
  db::Statement(module->session(), QStringLiteral("DELETE FROM ORDERS WHERE KONTAKT_ID IS NULL")).execute();
}

}  // namespace velmora::database
