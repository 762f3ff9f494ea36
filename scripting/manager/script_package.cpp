#include "scripting/manager/script_package.h"

#include "platform/text/cp1252.h"

namespace velmora::scripting {

namespace {

QString valueOf(const QString& entry) { return entry.mid(entry.indexOf(QLatin1Char('=')) + 1); }

// "[name]" with blanks around it allowed; the name ends at the last "]".
bool sectionHeader(const QString& line, QString& name) {
  const QString trimmed = line.trimmed();
  if (!trimmed.startsWith(QLatin1Char('['))) return false;
  const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
  if (close < 1) return false;
  name = trimmed.mid(1, close - 1).trimmed();
  return true;
}

QString decodeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  return text::fromCp1252(bytes);
}

}  // namespace

ScriptPackage ScriptPackage::parse(const QByteArray& bytes) {
  ScriptPackage package;
  QStringList* current = nullptr;
  const QStringList lines = decodeText(bytes).split(QLatin1Char('\n'));
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    QString name;
    if (sectionHeader(line, name)) {
      const QString key = name.toLower();
      // The first section of a name is the one read.
      current = package.sections_.contains(key) ? nullptr : &package.sections_[key];
      continue;
    }
    if (current == nullptr || !line.contains(QLatin1Char('=')) || line.trimmed().startsWith(QLatin1Char(';'))) continue;
    current->append(line);
  }
  return package;
}

QStringList ScriptPackage::section(const QString& name) const { return sections_.value(name.toLower()); }

QStringList ScriptPackage::libraries() const {
  QStringList keys;
  for (const QString& entry : section(QStringLiteral("LIB")))
    keys.append(entry.left(entry.indexOf(QLatin1Char('='))).trimmed());
  return keys;
}

QStringList ScriptPackage::sourceOf(const QString& sectionName) const {
  QStringList source;
  for (const QString& entry : section(sectionName))
    source.append(valueOf(entry).replace(QLatin1Char('|'), QLatin1Char(' ')));
  return source;
}

QByteArray ScriptPackage::write(const QStringList& properties, const QStringList& libraries,
                                const QStringList& eventList, const QList<QStringList>& sources) {
  QString text = QStringLiteral("[PROPERTY]\r\n");
  for (const QString& line : properties) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    text += equals < 0 ? line + QLatin1Char('=') : line;
    text += QStringLiteral("\r\n");
  }
  text += QStringLiteral("[LIB]\r\n");
  for (qsizetype i = 0; i < libraries.size(); ++i)
    text += libraries[i] + QLatin1Char('=') + QString::number(i) + QStringLiteral("lib\r\n");
  for (qsizetype e = 0; e < eventList.size(); ++e) {
    text += QLatin1Char('[') + eventList[e] + QStringLiteral("]\r\n");
    const QStringList source = e < sources.size() ? sources[e] : QStringList();
    for (qsizetype i = 0; i < source.size(); ++i) {
      QString line = source[i];
      text += QString::number(i) + QLatin1Char('=') + line.replace(QLatin1Char(' '), QLatin1Char('|')) +
              QStringLiteral("\r\n");
    }
  }
  return text::toCp1252(text);
}

}  // namespace velmora::scripting
