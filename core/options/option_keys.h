#pragma once

#include <QString>

// The registry keys of the options, all below HKEY_CURRENT_USER.
namespace velmora::core::optionkeys {

inline const QString kEnv = QStringLiteral("Software\\korrand\\velm1\\Env");
inline const QString kSubSystem = QStringLiteral("Software\\korrand\\velm1\\SubSystem");
inline const QString kEnv4 = QStringLiteral("Software\\korrand\\velm4\\Env");
inline const QString kQrto = QStringLiteral("Software\\korrand\\QRTO");
inline const QString kUserDfn = QStringLiteral("Software\\korrand\\velm4\\UserDfn");
inline const QString kActiveFax = QStringLiteral("Software\\korrand\\velm4\\ActiveFax");
inline const QString kOfficeMs = QStringLiteral("Software\\korrand\\velm4\\Office\\MS");
// The mail account and the calendar of the mail client (mail_account_settings.h).
inline const QString kOfficeMail = QStringLiteral("Software\\korrand\\velm4\\Office\\Mail");

}  // namespace velmora::core::optionkeys
