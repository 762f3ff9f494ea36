#include "database/strings/sorted_texts.h"

#include <algorithm>

namespace velmora::database {

bool textLessNoCase(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) < 0;
}

QStringList sortedTexts(QStringList texts) {
  std::stable_sort(texts.begin(), texts.end(), textLessNoCase);
  return texts;
}

}  // namespace velmora::database
