#pragma once

#include <QStringList>

// The order of the system's sorted string lists: German alphabetical order
// (umlauts among their base letters), case-insensitive; equal texts keep
// their order.
namespace velmora::database {

QStringList sortedTexts(QStringList texts);
bool textLessNoCase(const QString& a, const QString& b);

}  // namespace velmora::database
