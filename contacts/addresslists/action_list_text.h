#pragma once

#include <QString>

namespace velmora::contacts {

// The text an action list's HTML line shows (its link text, entities
// resolved), for views that show plain text.
QString actionListDisplayText(const QString& htmlLine);

}  // namespace velmora::contacts
