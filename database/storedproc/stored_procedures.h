#pragma once

#include "database/storedproc/partner.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>

namespace velmora::db {
class Transaction;
}

// The tenant's stored procedures as the program calls them: one module,
// made once after the session and bound to the session's work transaction.
// The program's module asks the session for that transaction at each call:
// a user change or a tenant switch replaces it.
// Each wrapper calls its procedure by name (its parameters are read from the
// database), sets the inputs, executes and reads the outputs.
//
// Failures: unless a wrapper says otherwise it catches every error, writes
// "<wrapper> execution failed." to the log (kind 1) and returns -1, nullptr
// or nothing. Output arguments are written only on success.
//
// The identifier getters return the newest key that the table's generator
// handed out. A caller that takes "newest + 1" for a new row gets a guess
// only; the row's real key is assigned by the database (generator, trigger,
// INSERT ... RETURNING).
namespace velmora::database {

class Tdb_STOREDPROC : public QObject {
  Q_OBJECT

 public:
  // `session` gives the session's work transaction of the moment; nullptr
  // while the session is not connected (a call then fails as on a lost
  // connection).
  explicit Tdb_STOREDPROC(std::function<db::Transaction*()> session, QObject* parent = nullptr);
  // Bound to one transaction for the module's life.
  explicit Tdb_STOREDPROC(db::Transaction& session, QObject* parent = nullptr);
  ~Tdb_STOREDPROC() override;

  // What the session knows: the logged-in user's MITARBEITER_ID (CREATOR of
  // new appointments; -1 until a login) and the interface's language scheme
  // (two letters, the templates' LSCHEME). Set by the session.
  std::function<int()> CurrentUser;
  std::function<QString()> LanguageScheme;

  // The mail merge runs CreateTermin and sp_CreateContact on its own
  // connection: it binds them to its transaction for the run and back to
  // the session's with nullptr afterwards. Nothing else may call the two
  // meanwhile.
  void BindMergeProcedures(db::Transaction* transaction);

  int sp_GetAdressID();
  int sp_GetCompliantID();
  int sp_GetEigenschaftID();
  int sp_GetKontaktID();

  void sp_UpdateAdrArt(const QString& NewName, const QString& OldName);
  // sp_UpdateAdrArt for a caller that renames within its own unit of work:
  // logs the same failure and raises it again.
  void UpdateAdrArt(const QString& NewName, const QString& OldName);
  void sp_DeleteCompliant(int CompliantId);
  void sp_DELETEEIGENSCHAFT(int EigenschaftId);
  // Empty O1 to O5 are stored as NULL.
  void sp_CreateTemplate(const QString& Bezeichnung, const QString& Beschreibung, const QString& WordFile, int Std,
                         const QByteArray& RtfText, const QString& O1, const QString& O2, const QString& O3,
                         const QString& O4, const QString& O5);
  void sp_GetAdressName(int AdressId, QString& Name1, QString& Name2, int& Typ);
  void sp_GetAPName(int ApId, QString& Name1, QString& Name2, int& Anrede);

  // Stored documents (VELMDOCS). sp_velmdoc_create returns the new DOCID;
  // sp_velmdoc_update answers whether the row was written.
  int sp_velmdoc_create(int Id2, int Id3, const QString& FileName, const QString& Descr, const QByteArray& Content,
                        const QString& Encrypt, int Compressed);
  bool sp_velmdoc_update(int Id, int Id2, int Id3, const QString& FileName, const QString& Descr,
                         const QByteArray& Content, const QString& Encrypt, int Compressed);
  void sp_velmdoc_delete(int Id);
  void sp_velmdoc_deleteall(int KontaktId);

  // The first contact person of the address with priority Prior; nullptr
  // when it has none. A failure is logged with the place "sp_GetApInfoExt".
  std::unique_ptr<TPartner> sp_GetApInfoExt(int AdressId, const QString& Prior);

  // Both log "<wrapper> execution failed." and raise the error again.
  bool CopyFieldValues(int OldRefId, int NewRefId, const QString& Grp);
  int ExistsFieldValues(int OldRefId, const QString& Grp);

  // A new appointment for UserId, created by CurrentUser now; committed.
  void CreateTermin(int AdrId, int ApId, int UserId, const QDate& Datum, const QTime& Uhrzeit, const QString& Betreff,
                    int Art, int UseTime, const QDate& EndDate, const QTime& EndTime);
  // Records a contact and returns its KONTAKT_ID; committed. Errors are
  // raised to the caller, nothing is logged.
  int sp_CreateContact(int AdressId, int UserId, int ApId, const QDateTime& Datum, const QDateTime& Created,
                       int APreached, const QString& Kontaktart, const QString& Ergebnis, const QString& Grund,
                       const QString& Inhalt);

  // The session's work transaction now; raises DatabaseError while there
  // is none.
  db::Transaction& session() const;

 private:
  int newestId(const char* wrapper, const char* procedure, const char* output);
  // NAME1, NAME2 and a number of a name procedure, written only on success.
  void readNames(const char* wrapper, const char* procedure, const char* input, int id, const char* numberOutput,
                 QString& Name1, QString& Name2, int& number);
  db::Transaction& mergeTransaction() const;

  std::function<db::Transaction*()> session_;
  db::Transaction* merge_ = nullptr;
};

// The module of the running program; nullptr before it is made.
Tdb_STOREDPROC* db_STOREDPROC();

// Deletes every order without a contact (ORDERS.KONTAKT_ID NULL) through
// the module's session transaction; run when the main window closes.
// Errors are raised (std::logic_error when the module does not exist).
void DeleteOrdersWithoutKontakt();

}  // namespace velmora::database
