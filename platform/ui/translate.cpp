#include "platform/ui/translate.h"

namespace velmora::ui {

namespace {

TranslationCatalogue& catalogue() {
  static TranslationCatalogue installed;
  return installed;
}

}  // namespace

QString translate(const char* sourceText) {
  const QString source = QString::fromUtf8(sourceText);
  if (!catalogue()) return source;
  const QString translated = catalogue()(source);
  return translated.isNull() ? source : translated;
}

void setTranslationCatalogue(TranslationCatalogue next) { catalogue() = std::move(next); }

}  // namespace velmora::ui
