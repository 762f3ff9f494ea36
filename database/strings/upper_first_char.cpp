#include "database/strings/upper_first_char.h"

#include "platform/dataset/widgets/db_edit.h"
#include "platform/text/charclass.h"
#include "platform/text/cp1252.h"

namespace velmora::database {

namespace {

// Upper case as the code page defines it (a letter without an upper-case
// partner there, such as ß, keeps its form); characters outside the code
// page by their Unicode mapping.
QChar upperCaseOf(QChar c) {
  const int byte = text::unicodeToCp1252(c.unicode());
  if (byte < 0) return c.toUpper();
  return QChar(text::cp1252ToUnicode(text::toUpperByte(static_cast<unsigned char>(byte))));
}

}  // namespace

void UpperFirstCharEdit(QObject* Edit) {
  auto* edit = dynamic_cast<dataset::DBEdit*>(Edit);
  if (!edit) return;
  const QString text = edit->text();
  if (text.size() != 1) return;
  const QString upper(upperCaseOf(text.front()));
  if (upper == text) return;
  const int caret = edit->cursorPosition();
  edit->setText(upper);
  edit->setCursorPosition(caret);
  edit->link().write(upper);
}

}  // namespace velmora::database
