#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace velmora::contacts {

// One appointment row of a list, with the name of its address.
struct TEngaging {
  int AdressId = 0;  // ADRESS_IDV
  int TerminId = 0;  // TERMIN_UD
  int Art = 0;
  int Creator = 0;
  int Inhaber = 0;
  QDate Datum;
  QTime Uhrzeit;
  int UseTime = 0;      // 0: a fixed time; otherwise the row has no time
  QString AddressName;  // private person: FIRMA + " " + FIRMA2; company: FIRMA
  QString Betreff;

  bool hasTime() const { return UseTime == 0; }
};

}  // namespace velmora::contacts
