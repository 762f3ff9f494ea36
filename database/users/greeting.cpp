#include "database/users/greeting.h"

#include "platform/ui/translate.h"

#include <QLocale>

namespace velmora::database {

QString greetingText(const QString& userName, const QDate& today) {
  QString article = ui::translate("der");
  article.replace(u'\'', QStringLiteral("''"));  // a quote inside a quoted pattern text
  const QString pattern = QStringLiteral("dddd, '") + article + QStringLiteral("' d. MMMM");
  const QLocale german(QLocale::German, QLocale::Germany);
  return ui::translate("Hallo") + u' ' + userName + QStringLiteral(". ") + ui::translate("Heute ist") + u' ' +
         german.toString(today, pattern);
}

}  // namespace velmora::database
