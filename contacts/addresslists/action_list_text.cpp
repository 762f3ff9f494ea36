#include "contacts/addresslists/action_list_text.h"

#include <QTextDocumentFragment>

namespace velmora::contacts {

QString actionListDisplayText(const QString& htmlLine) {
  QString text = QTextDocumentFragment::fromHtml(htmlLine).toPlainText();
  text.remove(QChar::ObjectReplacementCharacter);  // the list picture
  return text.trimmed();
}

}  // namespace velmora::contacts
