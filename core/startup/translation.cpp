#include "core/startup/translation.h"

namespace velmora::core {

namespace {
QString& language() {
  static QString code = QStringLiteral("de");
  return code;
}
}  // namespace

QString Translation::currentLanguage() { return language(); }

void Translation::setCurrentLanguage(const QString& code) { language() = code; }

}  // namespace velmora::core
