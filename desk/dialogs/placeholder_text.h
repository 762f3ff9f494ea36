#pragma once

#include <QString>
#include <QStringList>

// The system's texts carry C-style placeholders ("%d Adressen ingesamt",
// "%s der Adressen ..."). The text is translated as it stands and the
// placeholders are filled here, each "%d" or "%s" by the next value.
namespace velmora::desk {

QString fillPlaceholders(const QString& pattern, const QStringList& values);

}  // namespace velmora::desk
