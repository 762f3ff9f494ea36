#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Library splicing: the first line of a source that contains "{$LIB" is the
// directive. Its first five characters are dropped, every "," and "}" is
// removed and the rest is split at blanks into names; so "{$LIB a, b}"
// names a and b, while "{$LIB a,b}" names one library "ab". The lines of
// each library found are inserted after the directive, in the order named;
// libraries not found are skipped without a message, and the directive line
// stays.
namespace velmora::scripting {

// readLibrary gets the file-name part of each name and gives its lines, or
// nothing when there is no such library.
void spliceLibraries(QStringList& source,
                     const std::function<std::optional<QStringList>(const QString& name)>& readLibrary);

}  // namespace velmora::scripting
