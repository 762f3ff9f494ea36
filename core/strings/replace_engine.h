#pragma once

#include <QByteArray>

namespace velmora::core {
class DelimiterSet;
}

namespace velmora::core::detail {

struct ReplaceFlags {
  bool keepCase = false;    // the replacement takes the case of the replaced text
  bool wholeWord = false;   // only occurrences between delimiters (ignored for an empty set)
  bool ignoreCase = false;  // compare through the upper-case map
};

// Replaces every occurrence of search in dest by replacement, editing dest in
// place; returns the number of occurrences replaced. The scan never looks at
// text that a replacement inserted, so a replacement containing the search
// text cannot loop.
qsizetype replaceInPlace(QByteArray& dest, const QByteArray& search, const QByteArray& replacement,
                         const DelimiterSet& delimiters, ReplaceFlags flags);

}  // namespace velmora::core::detail
