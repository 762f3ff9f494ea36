#pragma once

class QFileInfo;

namespace velmora::contacts {

// Whether a program holds the document open: LibreOffice keeps
// ".~lock.<name>#" beside a document it has open, and a file that cannot be
// opened for reading is held by someone else.
bool isHeldOpen(const QFileInfo& file);

// Whether the file is such a lock file itself.
bool isOfficeLockFile(const QFileInfo& file);

}  // namespace velmora::contacts
