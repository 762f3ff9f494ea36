#include "core/startup/translation.h"

#include "platform/os/folders.h"
#include "platform/ui/translation_catalogue.h"

#include <QDir>

namespace velmora::core {

namespace {
QString& language() {
  static QString code = QStringLiteral("de");
  return code;
}
}  // namespace

QString Translation::currentLanguage() { return language(); }

QString Translation::catalogueFile(const QString& code) {
  return QDir(os::programFolder()).filePath(QStringLiteral("locale/%1/LC_MESSAGES/velmora.mo").arg(code));
}

void Translation::setCurrentLanguage(const QString& code) {
  language() = code;
  // The texts are written in German; any other language comes from its
  // catalogue, and without one the texts stay German.
  if (code.left(2).compare(QLatin1String("de"), Qt::CaseInsensitive) == 0 || code.isEmpty())
    ui::clearTranslationCatalogue();
  else
    ui::loadTranslationCatalogue(catalogueFile(code.left(2).toLower()));
}

}  // namespace velmora::core
