#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Reads a compiled gettext catalogue (GNU .mo, either byte order): the
// message of each entry and its translation, UTF-8. Entries with a context
// or plural forms keep their first form; the header entry (empty message)
// is left out. Nothing for a missing, short or malformed file.
namespace velmora::ui {

std::optional<QHash<QString, QString>> readMoCatalogue(const QString& moFile);

}  // namespace velmora::ui
