#pragma once

#include <QString>

namespace velmora::office {

// Where LibreOffice is installed (Debian: /usr/lib/libreoffice) and the
// files of it that the program uses.
struct OfficeInstallation {
  QString programFolder;  // .../program

  QString soffice() const;        // the start script, which runs soffice.bin through oosplash
  QString fundamentalrc() const;  // the bootstrap file of the UNO runtime
};

// The installation in baseFolder with its word processor (Writer). Throws
// OfficeError NotInstalled, in German, naming the packages to install, when
// the program or its Writer module is missing.
OfficeInstallation findLibreOffice(const QString& baseFolder);

}  // namespace velmora::office
