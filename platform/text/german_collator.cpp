#include "platform/text/german_collator.h"

#include <QCollator>
#include <QLocale>

namespace velmora::text {

const QCollator& germanCollator() {
  thread_local const QCollator collator = [] {
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

}  // namespace velmora::text
