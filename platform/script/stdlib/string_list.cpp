#include "platform/script/stdlib/string_list.h"

#include "platform/script/script_error.h"
#include "platform/script/stdlib/text_files.h"

#include <algorithm>

namespace velmora::script::stdlib {

namespace {

ScriptError listError(const QString& message) { return ScriptError(QStringLiteral("EStringListError"), message); }

}  // namespace

QStringList StringsAccess::lines() const {
  QStringList out;
  const int n = count();
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.append(get(i));
  return out;
}

void StringsAccess::setLines(const QStringList& lines) {
  clear();
  for (const QString& line : lines) insert(count(), line);
}

void StringsAccess::checkIndex(int index) const {
  if (index < 0 || index >= count())
    throw listError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
}

// ---- StringList ----

int StringList::compare(const QString& a, const QString& b) const {
  return a.compare(b, caseSensitive_ ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QString StringList::get(int index) const {
  checkIndex(index);
  return lines_[std::size_t(index)].text;
}

void StringList::set(int index, const QString& text) {
  checkIndex(index);
  if (sorted_) throw listError(QStringLiteral("Operation für sortierte Liste nicht zulässig"));
  lines_[std::size_t(index)].text = text;
}

int StringList::insert(int index, const QString& text) {
  if (sorted_) throw listError(QStringLiteral("Operation für sortierte Liste nicht zulässig"));
  if (index < 0 || index > count())
    throw listError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
  lines_.insert(lines_.begin() + index, Line{text, nullptr});
  return index;
}

void StringList::remove(int index) {
  checkIndex(index);
  lines_.erase(lines_.begin() + index);
}

void StringList::clear() { lines_.clear(); }

QObject* StringList::objectAt(int index) const {
  checkIndex(index);
  return lines_[std::size_t(index)].object.data();
}

void StringList::setObjectAt(int index, QObject* object) {
  checkIndex(index);
  lines_[std::size_t(index)].object = object;
}

bool StringList::find(const QString& text, int* index) const {
  // Binary search of a sorted list; the first of equal lines.
  int low = 0, high = count() - 1;
  bool found = false;
  while (low <= high) {
    const int mid = (low + high) / 2;
    const int c = compare(lines_[std::size_t(mid)].text, text);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) found = true;
    }
  }
  *index = low;
  return found;
}

int StringList::add(const QString& text) {
  if (!sorted_) {
    lines_.push_back(Line{text, nullptr});
    return count() - 1;
  }
  int at = 0;
  if (find(text, &at)) {
    if (duplicates_ == dupIgnore) return at;
    if (duplicates_ == dupError) throw listError(QStringLiteral("Stringliste erlaubt keine Duplikate"));
  }
  lines_.insert(lines_.begin() + at, Line{text, nullptr});
  return at;
}

void StringList::sort() {
  std::stable_sort(lines_.begin(), lines_.end(),
                   [this](const Line& a, const Line& b) { return compare(a.text, b.text) < 0; });
}

void StringList::setSorted(bool on) {
  if (on && !sorted_) sort();
  sorted_ = on;
}

void StringList::setCaseSensitive(bool on) {
  caseSensitive_ = on;
  if (sorted_) sort();
}

// ---- BoundStrings ----

QString BoundStrings::get(int index) const {
  checkIndex(index);
  return backend_.get(index);
}

void BoundStrings::set(int index, const QString& text) {
  checkIndex(index);
  backend_.set(index, text);
}

int BoundStrings::insert(int index, const QString& text) {
  if (index < 0 || index > count())
    throw listError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
  backend_.insert(index, text);
  return index;
}

void BoundStrings::remove(int index) {
  checkIndex(index);
  backend_.remove(index);
}

StringsAccess& stringsOf(QObject* object) {
  if (auto* s = dynamic_cast<StringsAccess*>(object)) return *s;
  throw ScriptError(QStringLiteral("Eine Stringliste (TStrings) wird erwartet"));
}

// ---- text forms ----

QString linesText(const StringsAccess& strings) {
  QString out;
  for (int i = 0; i < strings.count(); ++i) out += strings.get(i) + QStringLiteral("\r\n");
  return out;
}

void setLinesText(StringsAccess& strings, const QString& text) { strings.setLines(splitLines(text)); }

QString delimitedText(const StringsAccess& strings, QChar delimiter, QChar quote, bool strict) {
  QStringList parts;
  for (int i = 0; i < strings.count(); ++i) {
    const QString s = strings.get(i);
    const bool needsQuotes = s.isEmpty() || s.contains(delimiter) || s.contains(quote) ||
                             (!strict && std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 32; }));
    if (!needsQuotes) {
      parts.append(s);
      continue;
    }
    QString quoted = s;
    quoted.replace(quote, QString(2, quote));
    parts.append(quote + quoted + quote);
  }
  return parts.join(delimiter);
}

void setDelimitedText(StringsAccess& strings, const QString& text, QChar delimiter, QChar quote, bool strict) {
  QStringList items;
  qsizetype i = 0;
  const qsizetype n = text.size();
  const auto isBlank = [&](qsizetype k) {
    return !strict && k < n && text[k].unicode() > 0 && text[k].unicode() <= 32;
  };
  while (isBlank(i)) ++i;
  while (i < n) {
    QString item;
    if (text[i] == quote) {
      ++i;
      while (i < n) {
        if (text[i] == quote) {
          if (i + 1 < n && text[i + 1] == quote) {
            item += quote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < n && text[i] != delimiter && !isBlank(i)) item += text[i++];
    }
    items.append(item);
    while (isBlank(i)) ++i;
    if (i < n && text[i] == delimiter) {
      ++i;
      if (i == n) items.append(QString());
      while (isBlank(i)) ++i;
    }
  }
  strings.setLines(items);
}

}  // namespace velmora::script::stdlib
