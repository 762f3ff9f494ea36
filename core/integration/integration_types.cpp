#include "core/integration/integration_types.h"

namespace velmora::core {

namespace {

QDateTime today() { return QDateTime(QDate::currentDate(), QTime(0, 0)); }

}  // namespace

TeContact::TeContact(QObject* parent) : QObject(parent) { Clear(); }

void TeContact::Clear() {
  UserID = -1;
  BrancheID = -1;
  AdressArtID = -1;
  TelAction = -1;
  DateCreated = today();
  Firma1.clear();
  Firma2.clear();
  Strasse.clear();
  PLZ.clear();
  Ort.clear();
  Land.clear();
  Region.clear();
  Telefon.clear();
  Telefax.clear();
  EMail.clear();
  InterNet.clear();
  Handy.clear();
  AdrArt.clear();
  Nummer.clear();
  Sperre = false;
  Vorname.clear();
  Nachname.clear();
  Position.clear();
  Hobby.clear();
  WebPage.clear();
  Vertreter.clear();
  Abteilung.clear();
  AdressTyp = 0;
  Priority = 1;
  Titel.clear();
}

TeContactExt::TeContactExt(QObject* parent) : QObject(parent) { Clear(); }

void TeContactExt::Clear() {
  Betreff.clear();
  Text.clear();
  Kontaktart.clear();
  Ergebnis.clear();
  Erstellt = today();
  UserId = -1;
}

}  // namespace velmora::core
