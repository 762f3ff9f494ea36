/*
 * Decides and builds names from plain strings; the print file name alone depends on state, a
 * counter shared by the whole process.
 */
#include "contacts/listwindow/list_rules.h"

#include <QDir>

#include <atomic>

namespace velmora::contacts {

bool isSystemList(const QString& listName) {
  if (listName.isEmpty()) return true;
  const qsizetype star = listName.indexOf(QLatin1Char('*'));
  // "Suchergebnis*" has its star at 12 and size 13, so it matches; "A*B*" does not, as its first
  // star is at 1.
  return star >= 0 && star == listName.size() - 1;
}

QString addOnColumnName(const QString& fieldName) {
  QString name;
  name.reserve(fieldName.size());
  for (const QChar c : fieldName) {
    const ushort code = c.unicode();
    // Code 0 and codes from 127 up are kept untested, so "Größe_1" gives "Größe1".
    const bool dropped = code >= 1 && code <= 126 && !c.isLetterOrNumber() && c != QLatin1Char('`');
    if (!dropped) name.append(c);
  }
  return name;
}

QString nextPrintFile(const QString& folder) {
  // Counts the prints of the whole program run, whichever window prints.
  static std::atomic_int prints{0};
  const int number = ++prints;
  return QDir(folder).filePath(QStringLiteral("lsttmp%1.xlsx").arg(number));
}

}  // namespace velmora::contacts
