#pragma once

#include <QString>

#include <functional>
#include <memory>

// The modules of later subsystems that the start-up creates and drives, in
// the start's order. Each subsystem fills its members when the program is
// put together (its own registration function, called by main); a member
// left empty means the subsystem is not part of the program, and the
// start-up says so in its log and goes as far as the program reaches.
namespace velmora::core {

class TvelmSubSystem;
class Tvmcompiler;

// What the start-up does with the main window (Tfrm_kdr1).
class StartupMainWindow {
 public:
  virtual ~StartupMainWindow() = default;

  virtual void InitGroups() = 0;
  virtual void show() = 0;
  virtual void LadeSchemaCommon(const QString& schemeName) = 0;
  virtual void SetRefreshActive(bool active) = 0;
  // The field "AdrArt" of the current address into the address-type box.
  virtual void showAddressTypeOfCurrentAddress() = 0;
  // Pending database events, reminders, overdue appointments.
  virtual void ShowStartupReminders() = 0;
};

struct StartupModules {
  std::function<std::unique_ptr<Tvmcompiler>()> createScriptEngine;      // Tvmcompiler of the script host
  std::function<void()> createIconHolder;                                // TIconHolder
  std::function<bool()> executeAutoUpdate;                               // true: an update runs, the program ends
  std::function<void()> detectOfficeVersions;                            // DetectOfficeVersions
  std::function<void()> createSystemData;                                // TSYSTEMDATA with the service registry
  std::function<void(TvelmSubSystem&)> runLogin;                         // TSYSTEMDATA.RunLogin
  std::function<void()> loadGermanGridTexts;                             // the grids' German texts
  std::function<void()> createStoredProcs;                               // Tdb_STOREDPROC
  std::function<void()> createData;                                      // TDATA
  std::function<bool()> runEnvironmentTest;                              // "/opti"; false ends the program
  std::function<void()> showUpdateInfoTest;                              // "/upd"
  std::function<void()> createWordData;                                  // TWordData
  std::function<void()> createPopups;                                    // Tpopups_system
  std::function<void()> createDragDrop;                                  // Tmodul_dragdrop
  std::function<std::unique_ptr<StartupMainWindow>()> createMainWindow;  // Tfrm_kdr1
  std::function<void()> loadAddOnViews;                                  // TCustomViewsCollection.LoadAddOnViews
  std::function<void()> createSearchForm;                                // Tfrm_suchen
};

// The modules the program is put together with.
StartupModules& programStartupModules();

}  // namespace velmora::core
