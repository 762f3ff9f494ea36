#include "platform/db/error_text.h"

#include "platform/db/database_error.h"

#include <QStringList>

namespace velmora::db {

namespace {

QString sentenceFor(const DatabaseError& e) {
  if (e.gdscode() == 0) return e.message();
  if (e.isLostConnection() || e.hasCode(isc::unavailable))
    return QStringLiteral(
        "Die Verbindung zur Datenbank kam nicht zustande oder wurde unterbrochen. Bitte prüfen "
        "Sie, ob der Datenbankserver läuft und über das Netzwerk erreichbar ist.");
  if (e.hasCode(isc::login))
    return QStringLiteral(
        "Der Datenbankserver hat die Anmeldung abgelehnt: Benutzername oder Kennwort des "
        "Datenbankverwalters stimmen nicht.");
  if (e.hasCode(isc::badDbFormat)) return QStringLiteral("Die Datei ist keine Datenbank oder sie ist beschädigt.");
  if (e.hasCode(isc::ioError))
    return QStringLiteral(
        "Die Datenbankdatei kann nicht geöffnet oder angelegt werden. Bitte prüfen Sie den Pfad, "
        "den Dateinamen und die Zugriffsrechte.");
  if (e.hasCode(isc::noPriv)) return QStringLiteral("Für diesen Zugriff auf die Datenbank fehlt die Berechtigung.");
  if (e.isConcurrencyConflict())
    return QStringLiteral("Ein anderer Benutzer bearbeitet gerade denselben Datensatz oder hat ihn soeben geändert.");
  if (e.isUniqueViolation()) return QStringLiteral("Ein Eintrag mit demselben Schlüssel ist bereits vorhanden.");
  if (e.isForeignKeyViolation())
    return QStringLiteral(
        "Der Eintrag wird noch von anderen Daten verwendet oder verweist auf Daten, die es nicht "
        "gibt.");
  return QStringLiteral(
      "Die Datenbank hat den Vorgang mit einem Fehler abgebrochen. Die Einzelheiten stehen im "
      "Programmprotokoll.");
}

}  // namespace

QString userMessage(const std::exception& e) {
  if (const auto* error = dynamic_cast<const DatabaseError*>(&e)) return sentenceFor(*error);
  return QString::fromUtf8(e.what());
}

QString logText(const std::exception& e) {
  const auto* error = dynamic_cast<const DatabaseError*>(&e);
  if (error == nullptr || error->codes().empty()) return QString::fromUtf8(e.what());
  QStringList codes;
  for (const std::intptr_t code : error->codes()) codes << QString::number(code);
  return QStringLiteral("%1 (ISC %2, SQLCODE %3)")
      .arg(error->message(), codes.join(QStringLiteral(", ")))
      .arg(error->sqlCode());
}

}  // namespace velmora::db
