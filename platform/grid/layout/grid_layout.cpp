/*
 * Turns a grid layout into text and back, and converts between a layout, which names its columns,
 * and a view, which uses the column indices of one table. Saving goes from layoutOfView to
 * writeGridLayout, loading from parseGridLayout to viewOfLayout. The parser hands the lines after
 * the header to parseLine, which fills one shared GridLayout; the first refused line discards it
 * all. Writer and parser have to change together, since what one writes the other must accept.
 */
#include "platform/grid/layout/grid_layout.h"

#include <QSet>
#include <QUrl>

namespace velmora::grid {

namespace {

constexpr QStringView kHeader = u"velmora-grid-layout 1";

// Escapes all but ASCII letters, digits and - . _ ~, so blanks, line breaks and the percent sign
// itself are covered: 1.000,00 becomes 1.000%2C00. The result is pure ASCII, which Latin-1 holds
// without loss.
QString encode(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// Percent-decoding that refuses what encode() never writes: bytes outside
// printable ASCII, broken escapes, and text that is no valid UTF-8.
std::optional<QString> decode(QStringView word) {
  // Bytes are gathered first and decoded together, because one character can take several escapes:
  // %C3%BC gives two bytes that form a single ü.
  QByteArray bytes;
  for (qsizetype i = 0; i < word.size(); ++i) {
    const char16_t c = word[i].unicode();
    if (c <= 0x20 || c >= 0x7F) return std::nullopt;
    if (c != u'%') {
      bytes.append(static_cast<char>(c));
      continue;
    }
    if (i + 2 >= word.size()) return std::nullopt;
    auto hex = [](char16_t h) {
      return (h >= u'0' && h <= u'9') || (h >= u'A' && h <= u'F') || (h >= u'a' && h <= u'f');
    };
    // The digits are checked here because toInt would also take a sign, as in %+5, and its failure
    // is not looked at below.
    if (!hex(word[i + 1].unicode()) || !hex(word[i + 2].unicode())) return std::nullopt;
    const int value = word.mid(i + 1, 2).toInt(nullptr, 16);
    bytes.append(static_cast<char>(value));
    i += 2;
  }
  QString text = QString::fromUtf8(bytes);
  // fromUtf8 replaces invalid bytes instead of failing, so only the way back shows them: FF
  // becomes U+FFFD, which encodes as EF BF BD.
  if (text.toUtf8() != bytes) return std::nullopt;
  return text;
}

// Reads a decimal number from 0 to max. At most six digits are taken, so toInt cannot overflow;
// signs are refused, while leading zeros pass and are gone when the layout is written again.
std::optional<int> number(QStringView word, int max) {
  if (word.isEmpty() || word.size() > 6) return std::nullopt;
  for (const QChar c : word)
    if (c < u'0' || c > u'9') return std::nullopt;
  const int value = word.toInt();
  if (value > max) return std::nullopt;
  return value;
}

std::optional<bool> flag(QStringView word) {
  if (word == u"1") return true;
  if (word == u"0") return false;
  return std::nullopt;
}

QString flagText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

QString summaryLine(const char* where, const LayoutSummary& summary) {
  return QStringLiteral("summary ") + QLatin1StringView(where) + u' ' + encode(summary.name) + u' ' +
         summaryKindName(summary.kind);
}

// Reads one line, already split into words that are not empty, into the layout. A known key with
// the wrong number of words falls through to the final false. Lists grow in the order of their
// lines; for footer, filter and datafields the last line counts, and without one the defaults of
// GridLayout stay.
bool parseLine(const QList<QStringView>& words, GridLayout& layout, bool& ended) {
  const QStringView key = words.front();
  const auto count = words.size();
  if (key == u"column" && count == 4) {
    const auto name = decode(words[1]);
    const auto width = number(words[2], kMaxColumnWidth);
    const auto visible = flag(words[3]);
    if (!name || name->isEmpty() || !width || !visible) return false;
    // Names differing only in case count as the same column, so after a line for A one for a is
    // refused.
    for (const LayoutColumn& column : layout.columns)
      if (column.name.compare(*name, Qt::CaseInsensitive) == 0) return false;
    layout.columns.push_back({*name, *width, *visible});
    return true;
  }
  if (key == u"sort" && count == 3) {
    const auto name = decode(words[1]);
    if (!name || name->isEmpty() || (words[2] != u"asc" && words[2] != u"desc")) return false;
    layout.sort.push_back({*name, words[2] == u"asc" ? Qt::AscendingOrder : Qt::DescendingOrder});
    return true;
  }
  if (key == u"group" && count == 2) {
    const auto name = decode(words[1]);
    if (!name || name->isEmpty()) return false;
    layout.groups.append(*name);
    return true;
  }
  if (key == u"footer" && count == 2) {
    const auto visible = flag(words[1]);
    if (!visible) return false;
    layout.footerVisible = *visible;
    return true;
  }
  if (key == u"summary" && count == 4) {
    const auto name = decode(words[2]);
    SummaryKind kind{};
    if (!name || name->isEmpty() || !summaryKindFromName(words[3], kind)) return false;
    if (words[1] == u"footer")
      layout.footerSummaries.push_back({*name, kind});
    else if (words[1] == u"group")
      layout.groupSummaries.push_back({*name, kind});
    else
      return false;
    return true;
  }
  if (key == u"filter" && count == 3) {
    const auto active = flag(words[2]);
    if (!active || (words[1] != u"and" && words[1] != u"or")) return false;
    layout.filterJoin = words[1] == u"and" ? FilterJoin::And : FilterJoin::Or;
    layout.filterActive = *active;
    return true;
  }
  if (key == u"condition" && (count == 3 || count == 4)) {
    const auto name = decode(words[1]);
    FilterOperator op{};
    // A missing fourth word stands for an empty value; a value that is present but cannot be
    // decoded still refuses the line.
    const auto value = count == 4 ? decode(words[3]) : std::optional<QString>(QString());
    if (!name || name->isEmpty() || !filterOperatorFromName(words[2], op) || !value) return false;
    layout.conditions.push_back({*name, op, *value});
    return true;
  }
  if (key == u"datafields" && count == 2) {
    const auto shown = flag(words[1]);
    if (!shown) return false;
    layout.dataFieldsShown = *shown;
    return true;
  }
  if (key == u"end" && count == 1) {
    ended = true;
    return true;
  }
  return false;
}

}  // namespace

QString writeGridLayout(const GridLayout& layout) {
  QStringList lines{kHeader.toString()};
  // The width is clamped to the range parseLine accepts, so 12000 is written as 10000 rather than
  // making the whole text unreadable.
  for (const LayoutColumn& c : layout.columns)
    lines.append(QStringLiteral("column ") + encode(c.name) + u' ' +
                 QString::number(std::clamp(c.width, 0, kMaxColumnWidth)) + u' ' + flagText(c.visible));
  for (const LayoutSort& s : layout.sort)
    lines.append(QStringLiteral("sort ") + encode(s.name) +
                 (s.order == Qt::AscendingOrder ? QStringLiteral(" asc") : QStringLiteral(" desc")));
  for (const QString& g : layout.groups) lines.append(QStringLiteral("group ") + encode(g));
  lines.append(QStringLiteral("footer ") + flagText(layout.footerVisible));
  for (const LayoutSummary& s : layout.footerSummaries) lines.append(summaryLine("footer", s));
  for (const LayoutSummary& s : layout.groupSummaries) lines.append(summaryLine("group", s));
  lines.append(QStringLiteral("filter ") +
               (layout.filterJoin == FilterJoin::And ? QStringLiteral("and ") : QStringLiteral("or ")) +
               flagText(layout.filterActive));
  // The blank before the value is written only along with a value; a trailing blank would split
  // into an empty word, which the parser refuses.
  for (const LayoutCondition& c : layout.conditions)
    lines.append(QStringLiteral("condition ") + encode(c.name) + u' ' + filterOperatorName(c.op) +
                 (c.value.isEmpty() ? QString() : u' ' + encode(c.value)));
  lines.append(QStringLiteral("datafields ") + flagText(layout.dataFieldsShown));
  lines.append(QStringLiteral("end"));
  return lines.join(u'\n') + u'\n';
}

std::optional<GridLayout> parseGridLayout(QStringView text) {
  // Drops the one line break the writer puts after "end"; otherwise the split would yield an empty
  // line after it.
  if (text.endsWith(u'\n')) text.chop(1);
  const QList<QStringView> lines = text.split(u'\n');
  if (lines.isEmpty() || lines.front() != kHeader) return std::nullopt;
  GridLayout layout;
  bool ended = false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (ended) return std::nullopt;  // nothing may follow "end"
    // The split keeps empty parts, so a doubled blank or an empty line shows up as an empty word.
    const QList<QStringView> words = lines[i].split(u' ');
    for (const QStringView word : words)
      if (word.isEmpty()) return std::nullopt;
    if (!parseLine(words, layout, ended)) return std::nullopt;
  }
  // Without this check a text cut off between two lines would pass as a shorter layout.
  if (!ended) return std::nullopt;
  return layout;
}

// The view's column indices must belong to this table. dataFieldsShown is not taken from the view;
// it keeps its default false until the caller sets it.
GridLayout layoutOfView(const MemTable& table, const TableViewDefinition& view) {
  GridLayout layout;
  auto nameOf = [&table](int column) { return table.column(column).name; };
  for (const ViewColumn& c : view.columns) layout.columns.push_back({nameOf(c.column), c.width, c.visible});
  for (const SortKey& s : view.sort) layout.sort.push_back({nameOf(s.column), s.order});
  for (const int g : view.groupColumns) layout.groups.append(nameOf(g));
  layout.footerVisible = view.footerVisible;
  for (const SummarySpec& s : view.footerSummaries) layout.footerSummaries.push_back({nameOf(s.column), s.kind});
  for (const SummarySpec& s : view.groupSummaries) layout.groupSummaries.push_back({nameOf(s.column), s.kind});
  layout.filterJoin = view.filter.join;
  layout.filterActive = view.filter.active;
  for (const FilterCondition& c : view.filter.conditions)
    layout.conditions.push_back({nameOf(c.column), c.op, c.value});
  return layout;
}

TableViewDefinition viewOfLayout(const MemTable& table, const GridLayout& layout) {
  TableViewDefinition view;
  // Holds the table columns already in the view, so that each gets in once: the first layout
  // column that resolves to it wins, and the loop after this one adds the rest.
  QSet<int> placed;
  for (const LayoutColumn& c : layout.columns) {
    const int column = table.columnIndex(c.name);
    if (column < 0 || placed.contains(column)) continue;
    placed.insert(column);
    view.columns.push_back({column, c.width, c.visible});
  }
  for (int column = 0; column < table.columnCount(); ++column)
    if (!placed.contains(column)) view.columns.push_back({column, 100, false});
  // The remaining sort keys move up when one is dropped, so a second key can become the first.
  for (const LayoutSort& s : layout.sort)
    if (const int column = table.columnIndex(s.name); column >= 0) view.sort.push_back({column, s.order});
  for (const QString& g : layout.groups)
    if (const int column = table.columnIndex(g); column >= 0) view.groupColumns.push_back(column);
  view.footerVisible = layout.footerVisible;
  for (const LayoutSummary& s : layout.footerSummaries)
    if (const int column = table.columnIndex(s.name); column >= 0) view.footerSummaries.push_back({column, s.kind});
  for (const LayoutSummary& s : layout.groupSummaries)
    if (const int column = table.columnIndex(s.name); column >= 0) view.groupSummaries.push_back({column, s.kind});
  view.filter.join = layout.filterJoin;
  view.filter.active = layout.filterActive;
  for (const LayoutCondition& c : layout.conditions)
    if (const int column = table.columnIndex(c.name); column >= 0)
      view.filter.conditions.push_back({column, c.op, c.value});
  return view;
}

}  // namespace velmora::grid
