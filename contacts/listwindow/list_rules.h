#pragma once

#include <QString>

// Small rules of the address-list window that do not need the window.
namespace velmora::contacts {

// A list made by the system: its name is empty, or its first "*" is its
// last character ("Suchergebnis*"). Its selection cannot be changed and it
// gets neither the contacts nor the appointments tab.
bool isSystemList(const QString& listName);

// The component name of a script's add-on column: the field name without
// every character of code 1 to 126 that is neither a letter, a digit nor
// the backquote ("TERMIN.ART" gives "TERMINART").
QString addOnColumnName(const QString& fieldName);

// The file of the next print of a list: the folder, "lsttmp", the count of
// prints in this run (1 for the first) and ".xlsx".
QString nextPrintFile(const QString& folder);

}  // namespace velmora::contacts
