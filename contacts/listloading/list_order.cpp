/*
 * Takes the ORDER BY off a statement and turns it into sort keys for the in-memory table. The
 * steps build on each other: splitOrderBy cuts the clause into items, resolveOrderItems replaces
 * positions by result column names, and sortKeysOf looks these names up in the table. Each step
 * gives up as a whole when one item does not fit, because sorting by only some of the items would
 * give another order. planSorts stands apart and only looks at the text of a plan.
 */
#include "contacts/listloading/list_order.h"

#include <QRegularExpression>

namespace velmora::contacts {

namespace {

// The position of the last top-level "ORDER BY" (-1 when none), skipping
// quoted text, comments and brackets.
qsizetype lastTopLevelOrderBy(const QString& sql) {
  static const QRegularExpression orderBy(QStringLiteral("ORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
  qsizetype found = -1;
  int depth = 0;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      // A doubled quote as in 'a''b' reads as two literals side by side, which skips the same
      // text.
      const qsizetype end = sql.indexOf(c, i + 1);
      if (end < 0) return -1;
      i = end;
    } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
      const qsizetype end = sql.indexOf(u'\n', i);
      if (end < 0) break;
      i = end;
    } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      if (end < 0) return -1;
      i = end + 1;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      --depth;
    } else if (depth == 0 && (c == u'o' || c == u'O') && (i == 0 || !sql[i - 1].isLetterOrNumber()) &&
               orderBy.match(sql, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                   .hasMatch()) {
      // A later match replaces an earlier one; an ORDER BY inside OVER (...) has depth 1 and never
      // gets here.
      found = i;
    }
  }
  return found;
}

bool parseItem(const QString& text, OrderItem& item) {
  static const QRegularExpression pattern(
      QStringLiteral("^\\s*(?:[A-Za-z_][A-Za-z0-9_$]*\\.)?([A-Za-z_][A-Za-z0-9_$]*|\"[^\"]+\"|[0-9]+)"
                     "(?:\\s+(ASC|ASCENDING|DESC|DESCENDING))?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return false;
  QString column = match.captured(1);
  if (column.front().isDigit()) {
    item.position = column.toInt();
    // toInt gives 0 for a number too large for an int, so that is refused here together with
    // "ORDER BY 0".
    if (item.position <= 0) return false;
  } else if (column.front() == u'"') {
    item.column = column.mid(1, column.size() - 2);
  } else {
    item.column = column;
  }
  item.order = match.captured(2).startsWith(u'D', Qt::CaseInsensitive) ? Qt::DescendingOrder : Qt::AscendingOrder;
  return true;
}

}  // namespace

SplitOrder splitOrderBy(const QString& sql) {
  SplitOrder split;
  split.withoutOrder = sql;
  const qsizetype at = lastTopLevelOrderBy(sql);
  if (at < 0) return split;
  QString tail = sql.mid(at).trimmed();
  // "ORDER" contains no "BY", so the first hit is the keyword itself, whatever blanks or line
  // breaks stand between the two words.
  tail = tail.mid(tail.indexOf(QStringLiteral("BY"), 0, Qt::CaseInsensitive) + 2).trimmed();
  if (tail.endsWith(u';')) tail.chop(1);
  std::vector<OrderItem> items;
  for (const QString& part : tail.split(u',')) {
    OrderItem item;
    // Until every part has parsed, split still holds the full statement and no items, so this
    // return leaves the ORDER BY in place.
    if (!parseItem(part, item)) return split;
    items.push_back(item);
  }
  split.withoutOrder = sql.left(at).trimmed();
  split.items = std::move(items);
  return split;
}

bool resolveOrderItems(std::vector<OrderItem>& items, const QStringList& resultNames) {
  for (OrderItem& item : items) {
    if (item.position > 0) {
      if (item.position > resultNames.size()) return false;
      item.column = resultNames[item.position - 1];
      // With the position back at 0 the item counts as named, so resolving it again by the same
      // names changes nothing.
      item.position = 0;
    } else if (!resultNames.contains(item.column, Qt::CaseInsensitive)) {
      return false;
    }
  }
  return true;
}

bool planSorts(const QString& plan) {
  static const QRegularExpression sort(QStringLiteral("\\bSORT\\b"), QRegularExpression::CaseInsensitiveOption);
  return sort.match(plan).hasMatch();
}

std::vector<grid::SortKey> sortKeysOf(const grid::MemTable& table, const std::vector<OrderItem>& items) {
  std::vector<grid::SortKey> keys;
  for (const OrderItem& item : items) {
    const int column = table.columnIndex(item.column);
    if (column < 0) return {};
    keys.push_back({column, item.order});
  }
  return keys;
}

}  // namespace velmora::contacts
