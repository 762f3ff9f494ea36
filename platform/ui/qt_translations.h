#pragma once

#include <QString>

// Qt's own texts in German: the buttons of its standard dialogs, the context
// menus of edit fields, the file and print dialogs. They come from the
// translations Qt ships (qtbase_de.qm in Qt's translation folder; on Debian
// the package qt6-translations-l10n).
namespace velmora::ui {

// The file the German texts are read from.
QString qtGermanTranslationsFile();

// Loads the German texts into the running application (once; later calls
// change nothing). False when the file is missing or unreadable: Qt's texts
// then stay English.
bool installQtGermanTranslations();

}  // namespace velmora::ui
