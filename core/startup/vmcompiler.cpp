#include "core/startup/vmcompiler.h"

#include "core/log/command_line.h"

namespace velmora::core {

Tvmcompiler::Tvmcompiler(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("vmcompiler"));
  if (HasSwitch(QStringLiteral("/debug"))) Debug = QStringLiteral("debug");
}

}  // namespace velmora::core
