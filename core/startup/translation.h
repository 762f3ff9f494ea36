#pragma once

#include <QString>

// The translation layer's language: the code of the language the program's
// texts are shown in. The program starts in German ("de"); the language
// step of the start-up switches to the language of the configuration file.
// The translations of a language are a gettext catalogue in the program folder.
namespace velmora::core {

class Translation {
 public:
  static QString currentLanguage();
  // Loads the language's catalogue into the translation layer ("de": none).
  static void setCurrentLanguage(const QString& code);
  // "<program folder>/locale/<code>/LC_MESSAGES/velmora.mo".
  static QString catalogueFile(const QString& code);
};

}  // namespace velmora::core
