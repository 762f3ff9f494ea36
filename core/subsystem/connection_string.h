#pragma once

#include <QString>

// Connection strings of tenant databases and the explained texts of
// connection errors.
namespace velmora::core {

// The database name a tenant connection opens, by connection kind (the
// ordinal of TConnectionType):
//   1 (server):            server + ":" + file name with the extension ".GDB"
//   0, 2, 3, 4 (local and the kinds opened like local tenants): the file's
//                          path for the embedded engine: folder (a "/" added
//                          when missing) + file name with the extension ".GDB"
//   any other kind:        empty
QString buildConnectionString(const QString& folderOrServer, const QString& fileName, int kind);

// The file name with its extension (after the last "." of the last path
// component) replaced by extension, or extension appended when it has none.
QString changeFileExt(const QString& fileName, const QString& extension);

// A line break, the message in double quotes, a line break, then the hint of
// the first known error the message names (server not found, file not
// found, an unusable connection path, a failed commit), if any.
QString explainConnectionError(const QString& message);

}  // namespace velmora::core
