#pragma once

#include <QString>

// The sender data of the own company for the printed dispatch forms, from
// the registry (HKCU Software\korrand\velm1).
namespace velmora::database {

struct UserInfo {
  QString Company;
  QString Street;
  QString ZIP;
  QString Place;
  QString Country;
  QString Mail;
  QString Firstname;
  QString Surname;
  QString Salutation;  // "Frau" when stored as "2", else "Herr" (translated)
  QString Title;
};

// Missing values give empty texts; registry errors propagate.
UserInfo readSenderInfo();

}  // namespace velmora::database
