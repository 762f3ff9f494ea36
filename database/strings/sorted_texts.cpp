#include "database/strings/sorted_texts.h"

#include "platform/text/german_collator.h"

#include <QCollator>

#include <algorithm>

namespace velmora::database {

// German alphabetical order, ignoring case.
bool textLessNoCase(const QString& a, const QString& b) { return text::germanCollator().compare(a, b) < 0; }

QStringList sortedTexts(QStringList texts) {
  std::stable_sort(texts.begin(), texts.end(), textLessNoCase);
  return texts;
}

}  // namespace velmora::database
