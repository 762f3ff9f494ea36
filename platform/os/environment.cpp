#include "platform/os/environment.h"

#include <QProcessEnvironment>

#include <optional>

namespace velmora::os {

namespace {

std::optional<QString> lookUp(const QProcessEnvironment& environment, const QString& name, bool anyCase) {
  if (environment.contains(name)) return environment.value(name);
  if (!anyCase) return std::nullopt;
  for (const QString& key : environment.keys()) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return environment.value(key);
  }
  return std::nullopt;
}

bool isNameStart(QChar c) { return c == u'_' || (c.unicode() < 128 && c.isLetter()); }
bool isNameChar(QChar c) { return isNameStart(c) || (c.unicode() < 128 && c.isDigit()); }

}  // namespace

QString expandEnvironment(const QString& text) {
  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  QString out;
  qsizetype pos = 0;
  while (pos < text.size()) {
    const QChar c = text[pos];
    // The variable reference starting at pos: [pos, end) and its name.
    qsizetype end = -1;
    QString name;
    bool anyCase = false;
    if (c == u'%') {
      const qsizetype close = text.indexOf(u'%', pos + 1);
      if (close > pos + 1) {
        name = text.sliced(pos + 1, close - pos - 1);
        end = close + 1;
        anyCase = true;
      }
    } else if (c == u'$' && pos + 1 < text.size() && text[pos + 1] == u'{') {
      const qsizetype close = text.indexOf(u'}', pos + 2);
      if (close > pos + 2) {
        name = text.sliced(pos + 2, close - pos - 2);
        end = close + 1;
      }
    } else if (c == u'$' && pos + 1 < text.size() && isNameStart(text[pos + 1])) {
      end = pos + 2;
      while (end < text.size() && isNameChar(text[end])) ++end;
      name = text.sliced(pos + 1, end - pos - 1);
    }

    const std::optional<QString> value = end < 0 ? std::nullopt : lookUp(environment, name, anyCase);
    if (!value) {
      out += c;
      ++pos;
      continue;
    }
    out += *value;
    pos = end;
  }
  return out;
}

}  // namespace velmora::os
