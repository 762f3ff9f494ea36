#include "platform/richtext/rtf_field.h"

#include <QStringList>

namespace velmora::richtext::detail {

namespace {

// The words of a field instruction: blanks separate them, quotes enclose a
// word with blanks, and a backslash inside quotes makes the next character
// literal. Switches (\l, \o, ...) are words of their own.
QStringList fieldWords(const QString& instruction) {
  QStringList words;
  qsizetype i = 0;
  const qsizetype n = instruction.size();
  while (i < n) {
    while (i < n && instruction.at(i).isSpace()) ++i;
    if (i >= n) break;
    QString word;
    if (instruction.at(i) == u'"') {
      ++i;
      while (i < n && instruction.at(i) != u'"') {
        if (instruction.at(i) == u'\\' && i + 1 < n) ++i;
        word += instruction.at(i++);
      }
      ++i;
    } else {
      while (i < n && !instruction.at(i).isSpace()) word += instruction.at(i++);
    }
    words.append(word);
  }
  return words;
}

QString quoted(const QString& text) {
  QString result = QStringLiteral("\"");
  for (const QChar c : text) {
    if (c == u'\\' || c == u'"') result += u'\\';
    result += c;
  }
  return result + u'"';
}

}  // namespace

QString hyperlinkTarget(const QString& instruction) {
  const QStringList words = fieldWords(instruction);
  if (words.isEmpty() || words.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0) return {};
  QString url;
  QString mark;
  for (qsizetype i = 1; i < words.size(); ++i) {
    const QString& word = words.at(i);
    if (word.size() == 2 && word.at(0) == u'\\') {
      const QChar option = word.at(1).toLower();
      // \l names a bookmark; \o, \t and \s take an argument we do not keep;
      // \m and \n stand alone.
      if (option == u'l' && i + 1 < words.size()) mark = words.at(++i);
      else if ((option == u'o' || option == u't' || option == u's') && i + 1 < words.size()) ++i;
      continue;
    }
    if (url.isEmpty()) url = word;
  }
  if (mark.isEmpty()) return url;
  return url + u'#' + mark;
}

QString hyperlinkInstruction(const QString& target) { return QStringLiteral("HYPERLINK ") + quoted(target); }

}  // namespace velmora::richtext::detail
