#pragma once

#include <QString>

namespace velmora::os {

// Expands environment variables in a program path or command text: the
// Windows form %NAME% (the name in any letter case, as on Windows) and the
// forms $NAME and ${NAME}. Variables that are not set stay as written.
QString expandEnvironment(const QString& text);

}  // namespace velmora::os
