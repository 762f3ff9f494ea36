#include "scripting/manager/script_mode.h"

namespace velmora::scripting {

EventMode eventModeOf(int scriptMode) {
  if (scriptMode <= 0) return EventMode::Off;
  if (scriptMode == 1) return EventMode::CertifiedOnly;
  if (scriptMode == 2) return EventMode::All;
  return EventMode::LoadOnly;
}

QString certificationOf(const QStringList& source) {
  return QString::number(qint64(source.size()) * kCertificationFactor);
}

bool isCertified(const QStringList& properties, const QStringList& source) {
  const QString expected = certificationOf(source);
  for (const QString& line : properties) {
    if (!line.contains(QLatin1String("certified"))) continue;
    if (line.mid(line.indexOf(QLatin1Char('=')) + 1) == expected) return true;
  }
  return false;
}

}  // namespace velmora::scripting
