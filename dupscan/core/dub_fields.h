#pragma once

#include <QByteArray>

#include <cstdint>

// One address as far as the duplicate check needs it; texts are cp1252.
namespace velmora::dupscan {

struct TDubFields {
  std::int32_t ValAdrID = 0;  // never filled by the check
  QByteArray ValFirma;        // FIRMA
  QByteArray ValFirma2;       // FIRMA2
  QByteArray ValStr;          // STRASSE, street with house number
  QByteArray ValPLZ;          // PLZ
  QByteArray ValOrt;          // ORT
  QByteArray ValTel;          // never filled by the check
  QByteArray HausNr;          // taken from ValStr when a pair is prepared
  std::int32_t Score = 0;     // total score of a collected candidate

  // Copies the seven texts (ValFirma .. HausNr), not ValAdrID and Score.
  void Assign(const TDubFields& other);
};

}  // namespace velmora::dupscan
