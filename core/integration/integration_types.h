#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// The records through which scripts carry an address with its contact person
// and one contact from one step of a script to the next. Scripts read and
// write the properties by name; Clear resets the fields a new address needs
// and keeps the others (the contact part, the second phone, notes).
namespace velmora::core {

class TeContact : public QObject {
  Q_OBJECT
  Q_PROPERTY(int AdressID MEMBER AdressID)
  Q_PROPERTY(int UserID MEMBER UserID)
  Q_PROPERTY(int BrancheID MEMBER BrancheID)
  Q_PROPERTY(int AdressArtID MEMBER AdressArtID)
  Q_PROPERTY(int TelAction MEMBER TelAction)
  Q_PROPERTY(QDateTime DateCreated MEMBER DateCreated)
  Q_PROPERTY(QDateTime DateUpdated MEMBER DateUpdated)
  Q_PROPERTY(QString Firma1 MEMBER Firma1)
  Q_PROPERTY(QString Firma2 MEMBER Firma2)
  Q_PROPERTY(QString Strasse MEMBER Strasse)
  Q_PROPERTY(QString PLZ MEMBER PLZ)
  Q_PROPERTY(QString Ort MEMBER Ort)
  Q_PROPERTY(QString Land MEMBER Land)
  Q_PROPERTY(QString Region MEMBER Region)
  Q_PROPERTY(QString Telefon MEMBER Telefon)
  Q_PROPERTY(QString Telefax MEMBER Telefax)
  Q_PROPERTY(QString EMail MEMBER EMail)
  Q_PROPERTY(QString InterNet MEMBER InterNet)
  Q_PROPERTY(QString Handy MEMBER Handy)
  Q_PROPERTY(QString AdrArt MEMBER AdrArt)
  Q_PROPERTY(QString Nummer MEMBER Nummer)
  Q_PROPERTY(bool Sperre MEMBER Sperre)
  Q_PROPERTY(QString Vorname MEMBER Vorname)
  Q_PROPERTY(QString Nachname MEMBER Nachname)
  Q_PROPERTY(QString Position MEMBER Position)
  Q_PROPERTY(QString Hobby MEMBER Hobby)
  Q_PROPERTY(QDateTime Birthday MEMBER Birthday)
  Q_PROPERTY(QString WebPage MEMBER WebPage)
  Q_PROPERTY(QString Vertreter MEMBER Vertreter)
  Q_PROPERTY(QString Anrede MEMBER Anrede)
  Q_PROPERTY(QString Abteilung MEMBER Abteilung)
  Q_PROPERTY(int AdressTyp MEMBER AdressTyp)
  Q_PROPERTY(int Priority MEMBER Priority)
  Q_PROPERTY(QString Titel MEMBER Titel)
  Q_PROPERTY(QString Telefon2 MEMBER Telefon2)
  Q_PROPERTY(QString Notiz MEMBER Notiz)
  Q_PROPERTY(QString Bemerkung MEMBER Bemerkung)
  Q_PROPERTY(QString Vertreter_Telefon MEMBER Vertreter_Telefon)
  Q_PROPERTY(QDateTime ContactDate MEMBER ContactDate)
  Q_PROPERTY(int ContactUser MEMBER ContactUser)
  Q_PROPERTY(QString ContactType MEMBER ContactType)
  Q_PROPERTY(QString ContactContent MEMBER ContactContent)
  Q_PROPERTY(int ContactPartner MEMBER ContactPartner)
  Q_PROPERTY(QString ContactResult MEMBER ContactResult)
  Q_PROPERTY(QString ContactReason MEMBER ContactReason)
  Q_PROPERTY(QString Contact MEMBER Contact)

 public:
  // A new record: every field empty, 0 or false, then Clear.
  explicit TeContact(QObject* parent = nullptr);
  Q_INVOKABLE void Clear();

  int AdressID = 0;
  int UserID = 0;
  int BrancheID = 0;
  int AdressArtID = 0;
  int TelAction = 0;
  QDateTime DateCreated;
  QDateTime DateUpdated;
  QString Firma1;
  QString Firma2;
  QString Strasse;
  QString PLZ;
  QString Ort;
  QString Land;
  QString Region;
  QString Telefon;
  QString Telefax;
  QString EMail;
  QString InterNet;
  QString Handy;
  QString AdrArt;
  QString Nummer;
  bool Sperre = false;
  QString Vorname;
  QString Nachname;
  QString Position;
  QString Hobby;
  QDateTime Birthday;
  QString WebPage;
  QString Vertreter;
  QString Anrede;
  QString Abteilung;
  int AdressTyp = 0;
  int Priority = 0;
  QString Titel;
  QString Telefon2;
  QString Notiz;
  QString Bemerkung;
  QString Vertreter_Telefon;
  QDateTime ContactDate;
  int ContactUser = 0;
  QString ContactType;
  QString ContactContent;
  int ContactPartner = 0;
  QString ContactResult;
  QString ContactReason;
  QString Contact;
};

class TeContactExt : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Betreff MEMBER Betreff)
  Q_PROPERTY(QString Text MEMBER Text)
  Q_PROPERTY(QString Kontaktart MEMBER Kontaktart)
  Q_PROPERTY(QString Ergebnis MEMBER Ergebnis)
  Q_PROPERTY(QDateTime Erstellt MEMBER Erstellt)
  Q_PROPERTY(int UserId MEMBER UserId)

 public:
  explicit TeContactExt(QObject* parent = nullptr);
  // Empties the four texts; Erstellt := today, UserId := -1.
  Q_INVOKABLE void Clear();

  QString Betreff;
  QString Text;
  QString Kontaktart;
  QString Ergebnis;
  QDateTime Erstellt;
  int UserId = 0;
};

}  // namespace velmora::core
