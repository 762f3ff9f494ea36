#include "platform/ini/ini_document.h"

#include "platform/ini/ini_error.h"
#include "platform/ini/ini_syntax.h"
#include "platform/text/cp1252.h"

#include <algorithm>

namespace velmora::ini {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void appendUnique(QStringList& names, const QString& name) {
  const bool known = std::any_of(names.cbegin(), names.cend(), [&](const QString& n) { return sameName(n, name); });
  if (!known) names.append(name);
}

QString validSectionName(const QString& section) {
  const QString name = detail::trimBlanks(section);
  if (name.isEmpty() || detail::hasLineBreak(name)) {
    throw IniError(
        QStringLiteral("Der Abschnittsname \"%1\" kann nicht in eine INI-Datei geschrieben werden.").arg(section));
  }
  return name;
}

QString validKey(const QString& ident) {
  const QString key = detail::trimBlanks(ident);
  if (key.isEmpty() || detail::hasLineBreak(key) || key.contains(u'=') || key.front() == u';' || key.front() == u'[') {
    throw IniError(QStringLiteral("Der Schlüssel \"%1\" kann nicht in eine INI-Datei geschrieben werden.").arg(ident));
  }
  return key;
}

void checkValue(const QString& key, const QString& value) {
  if (detail::hasLineBreak(value)) {
    throw IniError(
        QStringLiteral("Der Wert von \"%1\" enthält einen Zeilenumbruch und kann nicht in eine INI-Datei geschrieben "
                       "werden.")
            .arg(key));
  }
}

bool isBlankLine(const QString& line) { return detail::trimBlanks(line).isEmpty(); }

}  // namespace

IniDocument::IniDocument() : sections_(1) {}

IniDocument IniDocument::parse(const QByteArray& bytes) {
  IniDocument document;
  const QString text = text::fromCp1252(bytes);
  const qsizetype firstBreak = text.indexOf(u'\n');
  if (firstBreak >= 0 && (firstBreak == 0 || text[firstBreak - 1] != u'\r')) document.ending_ = LineEnding::Lf;

  qsizetype begin = 0;
  while (begin < text.size()) {
    qsizetype end = text.indexOf(u'\n', begin);
    if (end < 0) end = text.size();
    QString line = text.mid(begin, end - begin);
    // In a CR LF file the CR belongs to the line break. An LF file keeps a
    // stray CR in the line, so that it is written back as it was.
    if (document.ending_ == LineEnding::CrLf && line.endsWith(u'\r')) line.chop(1);
    begin = end + 1;

    const detail::ParsedLine parsed = detail::parseLine(line);
    if (parsed.kind == detail::ParsedLine::Header) {
      document.sections_.append(Section{parsed.name, line, {}});
      continue;
    }
    Line stored{line, {}, {}};
    // Entries before the first header belong to no section: kept, never read.
    if (parsed.kind == detail::ParsedLine::Entry && document.sections_.size() > 1) {
      stored.key = parsed.name;
      stored.value = parsed.value;
    }
    document.sections_.back().lines.append(stored);
  }
  return document;
}

QByteArray IniDocument::toBytes() const {
  const QString lineBreak = ending_ == LineEnding::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QString text;
  for (qsizetype i = 0; i < sections_.size(); ++i) {
    if (i > 0) text += sections_[i].header + lineBreak;
    for (const Line& line : sections_[i].lines) text += line.text + lineBreak;
  }
  return text::toCp1252(text);
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const {
  const QString wanted = detail::trimBlanks(name);
  const auto found = std::find_if(sections_.cbegin() + 1, sections_.cend(),
                                  [&](const Section& s) { return sameName(s.name, wanted); });
  return found == sections_.cend() ? nullptr : &*found;
}

IniDocument::Section* IniDocument::findSection(const QString& name) {
  return const_cast<Section*>(std::as_const(*this).findSection(name));
}

qsizetype IniDocument::findEntry(const Section& section, const QString& ident) {
  const QString wanted = detail::trimBlanks(ident);
  for (qsizetype i = 0; i < section.lines.size(); ++i) {
    const Line& line = section.lines[i];
    if (!line.key.isEmpty() && sameName(line.key, wanted)) return i;
  }
  return -1;
}

QString IniDocument::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
  const Section* s = findSection(section);
  if (s == nullptr) return defaultValue;
  const qsizetype entry = findEntry(*s, ident);
  return entry < 0 ? defaultValue : detail::unquoted(s->lines[entry].value);
}

int IniDocument::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
  return detail::parseInteger(ReadString(section, ident, QString())).value_or(defaultValue);
}

bool IniDocument::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

QStringList IniDocument::ReadSection(const QString& section) const {
  QStringList keys;
  const Section* s = findSection(section);
  if (s == nullptr) return keys;
  for (const Line& line : s->lines) {
    if (!line.key.isEmpty()) appendUnique(keys, line.key);
  }
  return keys;
}

QStringList IniDocument::ReadSections() const {
  QStringList names;
  for (qsizetype i = 1; i < sections_.size(); ++i) appendUnique(names, sections_[i].name);
  return names;
}

QStringList IniDocument::ReadSectionValues(const QString& section) const {
  QStringList values;
  for (const QString& key : ReadSection(section)) values.append(key + u'=' + ReadString(section, key, QString()));
  return values;
}

bool IniDocument::SectionExists(const QString& section) const { return !ReadSection(section).isEmpty(); }

bool IniDocument::ValueExists(const QString& section, const QString& ident) const {
  const Section* s = findSection(section);
  return s != nullptr && findEntry(*s, ident) >= 0;
}

void IniDocument::WriteString(const QString& section, const QString& ident, const QString& value) {
  const QString sectionName = validSectionName(section);
  const QString key = validKey(ident);
  checkValue(key, value);
  const QString written = detail::quotedForWriting(value);

  Section* s = findSection(sectionName);
  if (s == nullptr) {
    // A new section goes to the end, after a blank line.
    QList<Line>& previous = sections_.back().lines;
    const bool documentEmpty = sections_.size() == 1 && previous.isEmpty();
    if (!documentEmpty && (previous.isEmpty() || !isBlankLine(previous.back().text))) previous.append(Line{});
    sections_.append(Section{sectionName, u'[' + sectionName + u']', {}});
    s = &sections_.back();
  }
  const qsizetype entry = findEntry(*s, key);
  if (entry >= 0) {
    Line& line = s->lines[entry];
    line.value = written;
    line.text = line.key + u'=' + written;
    return;
  }
  qsizetype insertAt = s->lines.size();
  while (insertAt > 0 && isBlankLine(s->lines[insertAt - 1].text)) --insertAt;
  s->lines.insert(insertAt, Line{key + u'=' + written, key, written});
}

void IniDocument::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, QString::number(value));
}

void IniDocument::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniDocument::EraseSection(const QString& section) {
  const QString wanted = detail::trimBlanks(section);
  sections_.erase(std::remove_if(sections_.begin() + 1, sections_.end(),
                                 [&](const Section& s) { return sameName(s.name, wanted); }),
                  sections_.end());
}

void IniDocument::DeleteKey(const QString& section, const QString& ident) {
  Section* s = findSection(section);
  if (s == nullptr) return;
  const QString wanted = detail::trimBlanks(ident);
  s->lines.removeIf([&](const Line& line) { return !line.key.isEmpty() && sameName(line.key, wanted); });
}

}  // namespace velmora::ini
