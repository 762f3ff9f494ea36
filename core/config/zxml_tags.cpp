#include "core/config/zxml_tags.h"

#include <array>

namespace velmora::core {

namespace {

constexpr std::array<const char*, kZxmlKeywordCount> kKeywords = {
    "DATA",        "CFG",      "CONSTANTS",      "FUNC",          "IMPORTOBJECTS", "LOGICAL",  "CODE",
    "/CODE",       "/LOGICAL", "/IMPORTOBJECTS", "/FUNC",         "/CONSTANTS",    "/CFG",     "/DATA",
    "PLUGIN",      "/PLUGIN",  "CODETEMPLATE",   "/CODETEMPLATE", "PROJECT",       "/PROJECT", "USERCONFIG",
    "/USERCONFIG", "FILE",     "/FILE",          "CONTAINER",     "/CONTAINER",
};

int codeOf(const QString& keyword) {
  for (int i = 0; i < kZxmlKeywordCount; ++i) {
    if (keyword.compare(QLatin1String(kKeywords[i]), Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

ZxmlTagKind kindOf(const QString& base) {
  if (base == u"DATA") return ZxmlTagKind::Data;
  if (base == u"CFG" || base == u"CODE") return ZxmlTagKind::CfgOrCode;
  return ZxmlTagKind::Other;
}

}  // namespace

QString zxmlKeyword(int code) {
  if (code < 0 || code >= kZxmlKeywordCount) return {};
  return QLatin1String(kKeywords[code]);
}

QString withoutBlanks(const QString& text) {
  QString result = text;
  result.remove(u' ');
  return result;
}

QString ZxmlTag::sectionName() const {
  const bool asWritten = baseKeyword == u"FILE" || baseKeyword == u"CONTAINER";
  return (asWritten ? keyword : baseKeyword) + u':' + parameter;
}

std::optional<ZxmlTag> recognizeZxmlTag(const QString& line) {
  const QString copy = withoutBlanks(line);
  if (copy.size() <= 2 || !copy.startsWith(u'<') || !copy.endsWith(u'>')) return std::nullopt;
  const QString inner = copy.mid(1, copy.size() - 2);

  ZxmlTag tag;
  const qsizetype colon = inner.indexOf(u':');
  if (colon >= 0) {
    tag.keyword = inner.left(colon);
    const QString rest = inner.mid(colon + 1);
    const qsizetype close = rest.indexOf(u'>');
    tag.parameter = close < 0 ? rest : rest.left(close);
    tag.hasParameter = !tag.parameter.isEmpty();
  } else {
    tag.keyword = inner;
  }
  tag.code = codeOf(tag.keyword);
  if (tag.code < 0) return std::nullopt;

  const QString canonical = zxmlKeyword(tag.code);
  tag.closing = canonical.startsWith(u'/');
  tag.baseKeyword = tag.closing ? canonical.mid(1) : canonical;
  tag.kind = kindOf(tag.baseKeyword);
  return tag;
}

}  // namespace velmora::core
