#pragma once

#include <QString>

#include <stdexcept>

// The byte copy of a tenant's database file before its schema is updated.
// The caller makes sure that no connection of the program holds the file
// while it is copied, so that the copy is consistent.
namespace velmora::database {

class BackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Logs "backup database file source= " + source + " --- UPDATE DETECTED!",
// shows "Erstelle Sicherung von Datenbank..." with the hourglass while it
// copies, and copies source to target in blocks. The target is replaced only
// by a complete copy. Raises BackupError with the reason on any failure.
void BackupDatabaseFile(const QString& source, const QString& target);

}  // namespace velmora::database
