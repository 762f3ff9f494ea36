#pragma once

#include "core/branding/system_types.h"
#include "core/options/velm_options.h"
#include "core/tenants/tenant_selection_target.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The desktop program's object for everything around the database: the
// operating-system and screen checks, the program's folders, the options,
// the tenant list, the connection strings and parameters of tenant
// databases and the login loop. One instance, created by the sub-system data
// module at start.
//
// Paths on Linux: FilesPath is the program folder (platform/os) with a
// trailing "/"; TempPath is the user's application-data folder
// (QStandardPaths::GenericDataLocation) + "/Korrand/"; the document folders
// lie in the user's documents folder. Folders end with "/".
namespace velmora::core {

class LoginDialogProvider;
class LoginLoopHost;
class TvelmMultiDatabase;

class TvelmSubSystem : public QObject, public TenantSelectionTarget {
  Q_OBJECT

 public:
  explicit TvelmSubSystem(QObject* owner = nullptr);
  ~TvelmSubSystem() override;

  // Published state.
  QString TempPath;
  QString OperatingSystem;                            // "Linux": none of the Windows versions applies
  TvelmMultiDatabase* MultiDatabaseObject = nullptr;  // linked at start, not owned
  QString CurrentMandant;                             // display name of the current tenant
  int ConnectionType = 0;                             // of the current tenant: 0 local, 1 server, 2 other
  QString CurrentName;                                // database file name of the current tenant
  QString DatabasePath;                               // folder (local) or server name (server)
  int CurrentIndex = -1;                              // index in the tenant list; -1 none
  QStringList Options;                                // connection parameters (BuildConnectionParams)
  QString FilesPath;                                  // the program folder with a trailing "/"
  QString LastConnectionErr;

  // Further state.
  QStringList FailedFolders;       // folders ForceFolder could not create
  QStringList FailedFolderErrors;  // the matching error texts
  bool RecoveryCode = false;       // loaded and saved unchanged
  int DiagnoseIndex = -1;          // the tenant the tenant manager asks to test
  // The display name of the tenant the login loop registered last (created
  // or connected); the start dialog that follows offers it as the chosen one.
  QString RegisteredMandant;

  TvelmOptions& InternalOptions() { return *options_; }
  const TvelmOptions& InternalOptions() const { return *options_; }

  // The Word document folder of the current tenant: documents folder + "/"
  // + branding text 5 + "/" + CurrentMandant + "/Dokumente/" when a tenant
  // file name is set, else without the tenant part. Created on reading.
  QString WordDocPath();
  void EnsureWordDocPath() override;
  // Documents folder + "/" + branding text 5 + "/" + name + "/"; created.
  QString GetDocumentFolder(const QString& name);

  // Operating system and screen checks, paths, data basics and options; a
  // screen smaller than 800x600 ends the process with exit code 1.
  void Init();
  void DetectOperatingSystem();
  // True when the folder (a trailing "/" added) exists or could be created
  // with its parents; else it is added to the failure lists.
  bool ForceFolder(const QString& folder);

  void LoadDataBasics();
  void LoadOptions();
  void SaveOptions() override;  // raises velmora::registry::RegistryError
  void BuildConnectionParams();

  // The connection string of a tenant (see connection_string.h).
  static QString BuildConnectionString(const QString& folderOrServer, const QString& fileName, int kind);
  QString GetDatabaseName() override;
  QString GetConnectionString(const TDataBaseInfo& info);
  // A new record from the tenant list's entry; nullptr for no such entry.
  std::unique_ptr<TDataBaseInfo> GetDataBaseInfo(int index) const;
  static QString ExplainConnectionError(const QString& message);

  // The login loop: one pass shows the start dialog and runs the chosen
  // action; actions that lead back to the dialog run the next pass, until
  // a login succeeds, the user ends the program or an action ends the loop.
  // Without a provider (the session layer is not part of this build) the
  // loop logs that the login step is reached and abandons the start.
  void ShowLogin(const TLoginInfo* lastLogin);
  void DoLoginAction(std::unique_ptr<TLoginInfo> login, TDBOperation action);
  bool CreateAndRegisterMandant(TDataBaseInfo& info);
  void ConnectAndRegisterMandant(TDataBaseInfo& info);

  // Not owned; the provider and the host must outlive their use.
  void setLoginDialogProvider(LoginDialogProvider* provider) { loginProvider_ = provider; }
  void setLoginLoopHost(LoginLoopHost* host) { loginHost_ = host; }

  // TenantSelectionTarget.
  int currentTenantIndex() const override { return CurrentIndex; }
  void setCurrentTenant(int index, const QString& databasePath, const QString& displayName, const QString& fileName,
                        int connectionType) override;

  // Tests only: the screen size Init checks (an empty function: the real
  // primary screen, none offscreen) and how the checks end the process.
  static void setScreenSizeForTesting(std::function<QSize()> screenSize);
  static void setProcessExitForTesting(std::function<void(int exitCode)> exitProcess);

 private:
  bool loginPass(const TLoginInfo* lastLogin);
  bool runLoginAction(TLoginInfo& login, TDBOperation action);
  void checkScreen();
  // "terminate": at start the start is abandoned; in the running program
  // (the main window exists) nothing happens.
  void terminateFromLogin();
  bool registerMandant(const TDataBaseInfo& info);

  std::unique_ptr<TvelmOptions> options_;
  LoginDialogProvider* loginProvider_ = nullptr;
  LoginLoopHost* loginHost_ = nullptr;
};

}  // namespace velmora::core
