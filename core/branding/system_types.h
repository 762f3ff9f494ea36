#pragma once

#include <QString>

#include <type_traits>

// The small records the start-up, the tenant list, the login and the number
// ranges pass around.
namespace velmora::core {

// Connection kinds of a tenant. The tenant list stores them as letters.
enum class TConnectionType { ctLocal, ctServer, ctOffline, ctnovell, ctnetbeui };

// "L" local, "S" server, "N" Novell, "E" NetBEUI; any other text local.
TConnectionType ConnectionTypeFromLetter(const QString& letter);

// What the start dialog asks the login loop to do.
enum class TDBOperation {
  dbnew,
  dbconnect,
  dbdiagnose,
  cancel,
  login,
  terminate,
  dbchange,
  envcheck,
  loadfromini,
  deldb
};

// One tenant connection. Path is the folder of a local tenant, the server
// name of a server tenant and the full path for the other kinds.
class TDataBaseInfo {
 public:
  QString DbName;
  QString Description;
  TConnectionType Local = TConnectionType::ctLocal;
  TDBOperation Operation = TDBOperation::dbnew;
  QString Path;
  QString ClientConfig;  // a client configuration file to load from

  // Copies everything but ClientConfig.
  void CopyFrom(const TDataBaseInfo& other);

  // Reads the client configuration file named in ClientConfig (an INI file
  // written by the server setup guide), section "Client":
  //   Protocol -> Local (default "S"), URL -> Path ("not servername was set"),
  //   DbName -> DbName ("no database was set"),
  //   Name -> Description (the current time + "_ClientConfig").
  // A missing file gives the defaults and a log line. A file that cannot be
  // read shows "Fehler beim öffnen der Konfigurationsdatei "<name>":" + the
  // reason, logs it and leaves the record as it was.
  void LoadClientConfig();
};

// A login request and its result.
class TLoginInfo {
 public:
  int DatabaseId = -1;  // index of the chosen tenant in the tenant list
  int UserId = -1;
  bool Logged = false;
  QString Pwd;
  QString Username;
  QString ConfigName;  // display name of the chosen tenant
  QString Level;
  QString FirstName;
  QString FileName;  // a client configuration file chosen in the start dialog
  int UserGroup = 0;

  // Copies everything but FileName and UserGroup.
  void CopyFrom(const TLoginInfo& other);
};

// The automatic customer and order numbers. The number-range library reads
// and writes the four fields in place, by their position: keep their order.
struct TAutomaticNumbers {
  bool usecustomerno = false;
  bool useoderno = false;
  double customerno = 0;
  double orderno = 0;
};
static_assert(std::is_standard_layout_v<TAutomaticNumbers>, "shared with the number-range library by layout");

}  // namespace velmora::core
