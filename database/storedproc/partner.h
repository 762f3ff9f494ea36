#pragma once

#include <QDate>
#include <QString>

// The contact-person record passed between the data modules and the forms;
// made by Tdb_STOREDPROC::sp_GetApInfoExt or the address data module, owned
// by the caller.
namespace velmora::database {

struct TPartner {
  int adressid = 0;
  QString apid;
  QString vorname;
  QString nachname;
  QString telefon;
  QString telefax;
  QString handy;
  QString position;
  QDate birthday;
  bool usebirthday = false;
  bool geschlecht = false;  // true: male
  int geschlechtIx = 0;     // the stored gender value
  QString adressart;
  QString strasse;
  QString plz;
  QString ort;
  QString titel;
  QString prior;  // "1" main contact, "2", "N"
  QString email;
};

}  // namespace velmora::database
