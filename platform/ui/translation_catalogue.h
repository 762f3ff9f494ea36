#pragma once

#include <QHash>
#include <QString>

// The catalogue behind the translation layer (translate.h).
namespace velmora::ui {

// A text known only at run time, as translate(const char*).
QString translate(const QString& sourceText);

// Loads a compiled gettext catalogue (.mo) whose messages are the German
// texts; false (and no catalogue) when the file is missing or not a
// catalogue. Texts the catalogue does not name stay German.
bool loadTranslationCatalogue(const QString& moFile);
// Installs messages held in memory as the catalogue (German source text to
// its translation), as loadTranslationCatalogue does with a file's.
void useTranslationMessages(QHash<QString, QString> messages);
// Back to the German texts.
void clearTranslationCatalogue();

// The German text a shown text was translated from: a translation of the
// loaded catalogue or of one loaded before it gives its source, any other
// text is its own source. Lets captions be translated again after a switch.
QString sourceOfShownText(const QString& shown);

}  // namespace velmora::ui
