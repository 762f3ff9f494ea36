#include "platform/office/uno/office_installation.h"

#include "platform/office/office_error.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::office {

QString OfficeInstallation::soffice() const { return QDir(programFolder).filePath(QStringLiteral("soffice")); }

QString OfficeInstallation::fundamentalrc() const {
  return QDir(programFolder).filePath(QStringLiteral("fundamentalrc"));
}

OfficeInstallation findLibreOffice(const QString& baseFolder) {
  OfficeInstallation found{QDir(baseFolder).filePath(QStringLiteral("program"))};
  const QFileInfo program(found.soffice());
  // Writer is a module of its own (libswlo.so of the package libreoffice-writer);
  // without it the program starts but cannot load a text document.
  const QFileInfo writer(QDir(found.programFolder).filePath(QStringLiteral("libswlo.so")));
  if (!program.isFile() || !program.isExecutable() || !writer.isFile() || !QFileInfo(found.fundamentalrc()).isFile()) {
    throw OfficeError(OfficeErrorKind::NotInstalled,
                      QStringLiteral("Es ist kein Textverarbeitungsprogramm installiert: LibreOffice Writer wurde in "
                                     "\"%1\" nicht gefunden. Bitte lassen Sie die Pakete libreoffice-writer und "
                                     "libreoffice-base installieren.")
                          .arg(QDir::toNativeSeparators(baseFolder)));
  }
  return found;
}

}  // namespace velmora::office
