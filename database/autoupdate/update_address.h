#pragma once

#include <QString>
#include <QUrl>

// The addresses updates may come from: https only (a "file:" address stands
// for a local folder, for tests and offline media). Plain http is refused:
// an installer fetched over it could be swapped on the way.
namespace velmora::database {

bool isAllowedUpdateAddress(const QUrl& url);

// The file name appended to the web folder, with a "/" between them when
// the folder has none at its end.
QUrl addressInFolder(const QString& folder, const QString& fileName);

}  // namespace velmora::database
