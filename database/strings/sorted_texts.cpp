#include "database/strings/sorted_texts.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace velmora::database {

namespace {

// German alphabetical order, ignoring case: "Österreich" sorts among the
// O's, not after "Zypern".
const QCollator& germanCollator() {
  thread_local const QCollator collator = [] {
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

}  // namespace

bool textLessNoCase(const QString& a, const QString& b) { return germanCollator().compare(a, b) < 0; }

QStringList sortedTexts(QStringList texts) {
  std::stable_sort(texts.begin(), texts.end(), textLessNoCase);
  return texts;
}

}  // namespace velmora::database
