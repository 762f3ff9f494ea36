#pragma once

#include <QString>

// The translation layer's language: the code of the language the program's
// texts are shown in. The program starts in German ("de"); the language
// step of the start-up switches to the language of the configuration file.
namespace velmora::core {

class Translation {
 public:
  static QString currentLanguage();
  static void setCurrentLanguage(const QString& code);
};

}  // namespace velmora::core
