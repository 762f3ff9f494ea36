#include "desk/dialogs/placeholder_text.h"

namespace velmora::desk {

QString fillPlaceholders(const QString& pattern, const QStringList& values) {
  QString result;
  int next = 0;
  for (int i = 0; i < pattern.size(); ++i) {
    const bool placeholder = pattern[i] == u'%' && i + 1 < pattern.size() &&
                             (pattern[i + 1] == u'd' || pattern[i + 1] == u's') && next < values.size();
    if (!placeholder) {
      result += pattern[i];
      continue;
    }
    result += values[next++];
    ++i;
  }
  return result;
}

}  // namespace velmora::desk
