#pragma once

#include <QString>

// Where the program looks for updates. The values live under HKCU
// Software\korrand\velm4\AutoUpdate; a missing value takes its default.
//
//   UpdateURL       the update base address (web folder of the update
//                   information file)
//   MaintenanceURL  the maintenance address, used with "/wartung"
//   TrustedCA       a PEM file of certificate authorities the downloads also
//                   trust; used only when set (a test server or a company's
//                   own update mirror)
//   InfoTestFile    the update information file that "/upd" shows; default
//                   "updatetest.inf" beside the program
namespace velmora::database {

struct UpdateSettings {
  QString baseUrl;
  QString maintenanceUrl;
  QString trustedCaFile;
  QString infoTestFile;
};

QString updateSettingsKey();

// Registry errors are logged with the place and the defaults kept.
UpdateSettings readUpdateSettings();

}  // namespace velmora::database
