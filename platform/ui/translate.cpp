#include "platform/ui/translate.h"

#include "platform/ui/mo_catalogue.h"
#include "platform/ui/translation_catalogue.h"

#include <QHash>

#include <optional>

namespace velmora::ui {

namespace {

std::optional<QHash<QString, QString>>& catalogue() {
  static std::optional<QHash<QString, QString>> messages;
  return messages;
}

// Every translation ever shown, back to its German source: a caption set in
// one language is found again after the catalogue has been switched.
QHash<QString, QString>& sources() {
  static QHash<QString, QString> known;
  return known;
}

}  // namespace

QString translate(const QString& sourceText) {
  const auto& messages = catalogue();
  if (!messages) return sourceText;
  const auto found = messages->constFind(sourceText);
  return found == messages->constEnd() || found->isEmpty() ? sourceText : *found;
}

QString translate(const char* sourceText) { return translate(QString::fromUtf8(sourceText)); }

void useTranslationMessages(QHash<QString, QString> messages) {
  for (auto it = messages.cbegin(); it != messages.cend(); ++it)
    if (!it.value().isEmpty() && it.value() != it.key()) sources().insert(it.value(), it.key());
  catalogue() = std::move(messages);
}

bool loadTranslationCatalogue(const QString& moFile) {
  std::optional<QHash<QString, QString>> messages = readMoCatalogue(moFile);
  if (!messages) {
    catalogue().reset();
    return false;
  }
  useTranslationMessages(std::move(*messages));
  return true;
}

void clearTranslationCatalogue() { catalogue().reset(); }

QString sourceOfShownText(const QString& shown) { return sources().value(shown, shown); }

}  // namespace velmora::ui
