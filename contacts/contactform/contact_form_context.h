#pragma once

#include <QString>

#include <functional>

namespace velmora::core {
class TvelmOptions;
}
namespace velmora::database {
class TDATA;
class TIBData;
class TSYSTEMDATA;
class Tdb_STOREDPROC;
class TvmCommonUserRights;
}  // namespace velmora::database

namespace velmora::contacts {

class TvelmDocument;
class TvmProcessManagement;

// What the contact form works with. The program gives the session's
// objects; tests give their own.
struct ContactFormContext {
  database::TDATA* data = nullptr;  // KONTAKT, SQL_AP, ADRESSE of the current address
  database::TSYSTEMDATA* session = nullptr;
  database::Tdb_STOREDPROC* procedures = nullptr;
  TvelmDocument* documents = nullptr;
  database::TIBData* strings = nullptr;             // the kinds, reasons and to-do lists
  database::TvmCommonUserRights* rights = nullptr;  // null: every right granted
  const core::TvelmOptions* options = nullptr;
  // Carries out the follow-up action of a saved new contact; the process
  // menu offers only the actions it can carry out.
  const TvmProcessManagement* management = nullptr;
  // The user's workstation key, under which the view settings are kept.
  std::function<QString()> workstationKey;
  // Runs a script event of the object "Kontakt"; false when the script
  // reported failure. Unset: no script host, the event does nothing.
  std::function<bool(const QString& object, const QString& event)> scriptEvent;
  // The main window's sweep of the Word document folder: held off while the
  // form itself writes there, and run once when the form closes.
  std::function<void(bool suppressed)> suppressFolderSweep;
  std::function<void()> runFolderSweep;
  // Opens a file visibly in the word processor; false when none can be
  // started. Unset: the form's "In Word öffnen..." stays disabled.
  std::function<bool(const QString& path)> openInWordProcessor;
  // Opens the complaint of a contact whose OBJECTTYP is "Reklamation" in
  // place of the edit page. Unset: such a contact is edited like any other.
  std::function<void(int kontaktId)> editComplaint;
  // The assistant character says a text with a gesture.
  std::function<void(const QString& gesture, const QString& text)> assistantSays;
};

}  // namespace velmora::contacts
