#include "platform/registry/key_path.h"

#include "platform/registry/reg_format.h"
#include "platform/registry/reg_tree.h"

namespace velmora::registry {

namespace {
constexpr QChar kSeparator = u'\\';
}

KeyPath parseKeyPath(const QString& text) {
  KeyPath path;
  QString rest = text;
  if (rest.startsWith(kSeparator)) {
    path.absolute = true;
    rest.remove(0, 1);
  }
  if (rest.endsWith(kSeparator)) rest.chop(1);
  if (!rest.isEmpty()) path.names = rest.split(kSeparator, Qt::KeepEmptyParts);
  return path;
}

QString joinKeyPath(const QStringList& names) { return names.join(kSeparator); }

bool isStorableKeyPath(const QStringList& names) {
  if (names.size() > kMaxKeyDepth) return false;
  if (!names.isEmpty() && sameName(names[0], QLatin1String(kEndMarkerKey))) return false;
  for (const QString& name : names) {
    if (name.contains(u'\n') || name.contains(u'\r')) return false;
  }
  return true;
}

}  // namespace velmora::registry
