#pragma once

#include <QString>

#include <functional>

// The translation layer every user-visible and translatable text passes
// through. The texts are written in German (UTF-8); until a catalogue is
// loaded a text stands for itself.
namespace velmora::ui {

QString translate(const char* sourceText);

// The catalogue of the interface language: the translation of a German
// source text, or a null text where it has none (the source text is then
// shown). An empty function removes the catalogue. Main thread only.
using TranslationCatalogue = std::function<QString(const QString& sourceText)>;
void setTranslationCatalogue(TranslationCatalogue catalogue);

}  // namespace velmora::ui
