#pragma once

#include <QString>

// The telephony configuration of the workstation: which line and phone the
// program uses and how it behaves with them (vMTapiInfo), and what the
// configured line and phone can do (vmSERVICE_LIST). The configuration lies
// in the machine settings under "\Software\korrand\Services\Tapi\" and the
// application name ("Velmora3"), every value a text; a workstation whose
// machine settings cannot be written keeps it in the user's settings under
// the same key (read when the machine settings have none).
namespace velmora::contacts {

inline const QString kTapiApplicationName = QStringLiteral("Velmora3");

class vMTapiInfo {
 public:
  // The version texts: a configuration the set-up wizard never completed
  // carries the untested marker, and the line stays closed.
  static QString untestedMarker();
  static QString testedVersion();

  vMTapiInfo();  // the version text is the untested marker

  QString Line_Name;
  QString Phone_Name;
  bool UsePhone = false;
  bool UseHold = false;
  bool UsePhoneButton = false;
  int RingsToAnswer = 0;  // -1: never answer automatically
  int Volume = 0;         // 0 to 65535
  int Gain = 0;
  bool HangUpWhenBusy = false;

  QString Version;
  int CallPrivilege = -1;
  int MediaMode = -1;
  QString ApplicationName;  // the name last loaded or saved

  bool tested() const { return Version != untestedMarker(); }

  // Reads every value with its default; a missing key leaves the defaults.
  // The machine settings are read when they hold the key (machine settings
  // that cannot be read count as without it), else the user's. A value that
  // is no text, or no number where one belongs, reads as missing. Raises
  // registry::RegistryError when the user's settings cannot be read.
  void Load(const QString& applicationName);
  // Writes every value, creating the key, into the machine settings, and
  // then removes the values of a user copy; when the machine settings cannot
  // be written, into the user's. Raises registry::RegistryError when
  // neither can be written.
  void Save(const QString& applicationName);
  // Does nothing (the wizard's hidden "Service Packet erstellen...").
  void ExportServicePackage() {}
};

// What the configured line and phone can do; all false at first.
struct vmSERVICE_LIST {
  bool CallerID = false;
  bool AnswerCall = false;
  bool MakeCall = false;
  bool HoldCall = false;
  bool ReciveDigits = false;
  bool GenDigits = false;
  bool PhoneVolume = false;
  bool PhoneGaint = false;
  bool PhoneHook = false;
  bool PhoneButtons = false;
  bool Phone = false;
};

}  // namespace velmora::contacts
