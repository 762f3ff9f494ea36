#pragma once

#include <QString>

// The folders the program keeps documents and temporary files in.
namespace velmora::core {

// The user's documents folder (QStandardPaths) with a trailing "/"; the
// drive-root folder when the desktop names none.
QString documentsFolder();

// The user's application-data folder + "Korrand/"; the drive-root folder +
// "TEMP/" when the desktop names none.
QString applicationTempFolder();

// A name from settings or data used as one folder name: "/" and NUL become
// "_", and "." or ".." becomes "_", so that the name can never leave the
// folder it is put in.
QString safeFolderName(const QString& name);

}  // namespace velmora::core
