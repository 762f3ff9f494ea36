#include "core/config/zxml_script.h"

#include "core/config/zxml_error.h"
#include "core/config/zxml_keyline.h"
#include "core/config/zxml_tags.h"

namespace velmora::core {

namespace {

const QString kInvalidStatement = QStringLiteral("Not a valid pxml statement. Sample: PARAMETER:Name\\paramname=");

// A line holds a key when it contains it and its own key is that key.
bool holdsKey(const QString& line, const QString& key) {
  if (!line.contains(key)) return false;
  const auto own = zxmlLineKey(line);
  return own && *own == key;
}

QString partBeforeColon(const QString& name) { return name.left(name.indexOf(u':')); }

bool isOwnOpeningTag(const QString& line, const QString& sectionName) {
  const auto tag = recognizeZxmlTag(line);
  return tag && !tag->closing && tag->hasParameter && tag->sectionName() == sectionName;
}

bool isOwnClosingTag(const QString& line, const QString& sectionName) {
  const auto tag = recognizeZxmlTag(line);
  return tag && tag->closing && tag->baseKeyword.compare(partBeforeColon(sectionName), Qt::CaseInsensitive) == 0;
}

// The lines a section contributes between its own tags in a written file. A
// CFG or CODE section keeps its own tag lines among its lines; they are left
// out here because the writer puts the tags around the section itself (a key
// inserted above the kept opening tag so lands inside the section).
QStringList bodyLines(const TXMLCache& section) {
  const QString kind = partBeforeColon(section.Name);
  const bool keepsOwnTags =
      kind.compare(u"CFG", Qt::CaseInsensitive) == 0 || kind.compare(u"CODE", Qt::CaseInsensitive) == 0;
  QStringList lines = section.Lines;
  if (!keepsOwnTags) return lines;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (isOwnOpeningTag(lines[i], section.Name)) {
      lines.removeAt(i);
      break;
    }
  }
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (isOwnClosingTag(lines[i], section.Name)) {
      lines.removeAt(i);
      break;
    }
  }
  return lines;
}

}  // namespace

TzeltoXMLscript::TzeltoXMLscript() { reset(); }

TzeltoXMLscript::~TzeltoXMLscript() = default;

void TzeltoXMLscript::SetFWriteDistributionMode(TXMLWriteDistributionMode mode) {
  writeMode_ = mode;
  if (!Distributor) return;
  const char* name = mode == TXMLWriteDistributionMode::xchangeself ? "XCHANGE" : "ADDCACHE";
  Distributor->debug(QStringLiteral("> SET WRITE DRISTRIB TO \"%1\"").arg(QLatin1String(name)));
}

void TzeltoXMLscript::reset() {
  open_.clear();
  finished_.clear();
  auto protocol = std::make_unique<TXMLCache>();
  protocol->Name = QStringLiteral("PROTOCOL");
  finished_.push_back(std::move(protocol));
}

void TzeltoXMLscript::open(const QString& name) {
  auto section = std::make_unique<TXMLCache>();
  section->Name = name;
  open_.push_back(std::move(section));
}

// Closes the most recently opened section whose name contains the keyword.
// The test ignores letter case, so that a closing tag written in small
// letters closes its section as an opening tag in small letters opens one.
TXMLCache* TzeltoXMLscript::close(const QString& keyword, int lineNumber) {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (!(*it)->Name.contains(keyword, Qt::CaseInsensitive)) continue;
    std::unique_ptr<TXMLCache> section = std::move(*it);
    open_.erase(std::next(it).base());
    section->LineNumber = lineNumber;
    finished_.push_back(std::move(section));
    return finished_.back().get();
  }
  return nullptr;
}

void TzeltoXMLscript::addToOpenSections(const QString& line) {
  for (auto& section : open_) section->Lines.append(line);
}

// Each line is held as the current line until the next one comes; only then
// is it added to the open sections (when not empty). Tags decide what of the
// current line survives: DATA and most other tags empty it, CFG and CODE
// keep it so that their tag lines belong to their sections. The last line is
// therefore never added anywhere, and a section never closed is dropped.
void TzeltoXMLscript::Parse() {
  reset();
  QString current;
  for (qsizetype n = 0; n < SourceCode.size(); ++n) {
    if (n > 0 && !current.isEmpty()) addToOpenSections(current);
    current = SourceCode[n];
    const auto tag = recognizeZxmlTag(current);
    if (!tag) continue;

    if (!tag->closing) {
      if (!tag->hasParameter) {
        open_.clear();
        throw ZxmlError(QStringLiteral("expected parameter name. line:") + QString::number(n));
      }
      if (tag->kind != ZxmlTagKind::CfgOrCode) current.clear();
      open(tag->sectionName());
      continue;
    }

    if (tag->kind == ZxmlTagKind::Data) current.clear();
    TXMLCache* closed = close(tag->baseKeyword, int(n));
    if (tag->kind == ZxmlTagKind::CfgOrCode && closed) closed->Lines.append(current);
  }
  open_.clear();
}

TXMLCache* TzeltoXMLscript::FindSection(const QString& name) {
  if (name.endsWith(u'*')) {
    const QString part = name.chopped(1);
    FromMemory.clear();
    TXMLCache* last = nullptr;
    for (const auto& section : finished_) {
      if (!section->Name.contains(part)) continue;
      FromMemory.append(section->Name);
      last = section.get();
    }
    return last;
  }
  for (const auto& section : finished_) {
    if (section->Name == name) return section.get();
  }
  return nullptr;
}

// The "CFG:" completion looks at the section part only: a value holding a ":"
// must not turn "GUI\key=a:b" into a statement on a section named "GUI".
ZxmlStatement TzeltoXMLscript::SplitStatement(const QString& statement) {
  const qsizetype backslash = statement.indexOf(u'\\');
  const QString section = backslash < 0 ? QString() : statement.left(backslash);
  if (section.isEmpty() && statement.contains(u':')) throw ZxmlError(kInvalidStatement);

  ZxmlStatement result;
  result.section = section.contains(u':') ? section : QStringLiteral("CFG:") + section;
  if (backslash < 0) return result;
  const QString rest = statement.mid(backslash + 1);
  const qsizetype equals = rest.indexOf(u'=');
  result.key = withoutBlanks(equals < 0 ? rest : rest.left(equals));
  if (equals >= 0) result.value = rest.mid(equals + 1);
  return result;
}

QString TzeltoXMLscript::Execute(const QString& statement) {
  const ZxmlStatement parts = SplitStatement(statement);
  if (parts.value.isEmpty()) return ReadKey(parts.section, parts.key);
  return WriteKey(parts.section, parts.key, parts.value);
}

QString TzeltoXMLscript::ReadKey(const QString& section, const QString& key) {
  const TXMLCache* found = FindSection(section);
  if (!found) return {};
  for (const QString& line : found->Lines) {
    if (holdsKey(line, key)) return zxmlLineValue(line);
  }
  return {};
}

QString TzeltoXMLscript::WriteKey(const QString& section, const QString& key, const QString& value) {
  TXMLCache* found = FindSection(section);
  if (!found) return {};
  const QString line = zxmlKeyLine(key, value);
  for (QString& existing : found->Lines) {
    if (!holdsKey(existing, key)) continue;
    existing = line;
    return line;
  }
  found->Lines.prepend(line);
  return {};
}

// Walks the sections themselves rather than looking each collected name up
// again, so that two sections of one name are both written.
QStringList TzeltoXMLscript::BuildText() {
  FindSection(QStringLiteral(":*"));
  QStringList text;
  for (const auto& section : finished_) {
    if (!section->Name.contains(u':')) continue;
    text.append(u'<' + section->Name + u'>');
    text.append(bodyLines(*section));
    text.append(QStringLiteral("</") + partBeforeColon(section->Name) + u'>');
    text.append(QString());
  }
  return text;
}

}  // namespace velmora::core
