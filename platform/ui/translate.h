#pragma once

#include <QString>

// The translation layer every user-visible and translatable text passes
// through. The texts are written in German (UTF-8); until a catalogue is
// loaded a text stands for itself.
namespace velmora::ui {

QString translate(const char* sourceText);

}  // namespace velmora::ui
