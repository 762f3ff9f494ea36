#include "platform/db/error_text.h"

#include "platform/db/database_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::db {
namespace {

DatabaseError firebirdError(std::vector<std::intptr_t> codes, int sqlCode = -902) {
  return DatabaseError(QStringLiteral("Unable to complete network request to host \"dbhost\"."), std::move(codes),
                       sqlCode, QStringLiteral("08006"));
}

TEST(ErrorText, TheUserReadsAGermanSentenceByTheKindOfFailure) {
  const struct {
    const char* name;
    DatabaseError error;
    const char* sentenceStart;
  } cases[] = {
      {"lost connection", firebirdError({isc::networkError}), "Die Verbindung zur Datenbank kam nicht zustande"},
      {"server gone", firebirdError({isc::unavailable}), "Die Verbindung zur Datenbank kam nicht zustande"},
      {"refused login", firebirdError({isc::login}), "Der Datenbankserver hat die Anmeldung abgelehnt"},
      {"missing file", firebirdError({isc::ioError, 335544734}), "Die Datenbankdatei kann nicht geöffnet"},
      {"not a database", firebirdError({isc::badDbFormat}), "Die Datei ist keine Datenbank"},
      {"no permission", firebirdError({isc::noPriv}), "Für diesen Zugriff auf die Datenbank fehlt"},
      {"another user's change", firebirdError({isc::deadlock, isc::updateConflict}), "Ein anderer Benutzer"},
      {"duplicate key", firebirdError({isc::uniqueKeyViolation}), "Ein Eintrag mit demselben Schlüssel"},
      {"anything else", firebirdError({335544569}, -104), "Die Datenbank hat den Vorgang mit einem Fehler"},
      {"the layer's own error", DatabaseError(QStringLiteral("Keine Verbindung zur Datenbank.")),
       "Keine Verbindung zur Datenbank."},
  };
  for (const auto& c : cases) {
    const QString sentence = userMessage(c.error);
    EXPECT_TRUE(sentence.startsWith(QString::fromUtf8(c.sentenceStart))) << c.name << ": " << sentence.toStdString();
    EXPECT_FALSE(sentence.contains(QStringLiteral("Unable to complete"))) << c.name;
  }
  EXPECT_EQ(userMessage(std::runtime_error("Datei fehlt.")), QStringLiteral("Datei fehlt."));
}

TEST(ErrorText, TheLogKeepsFirebirdsMessageAndCodes) {
  EXPECT_EQ(logText(firebirdError({isc::networkError, 335544722})),
            QStringLiteral("Unable to complete network request to host \"dbhost\". (ISC 335544721, 335544722, "
                           "SQLCODE -902)"));
  EXPECT_EQ(logText(DatabaseError(QStringLiteral("Keine Verbindung zur Datenbank."))),
            QStringLiteral("Keine Verbindung zur Datenbank."));
}

}  // namespace
}  // namespace velmora::db
