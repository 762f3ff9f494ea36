#include "core/startup/vmcompiler.h"

#include "core/log/command_line.h"

namespace velmora::core {

namespace {
Tvmcompiler* gModule = nullptr;
}

Tvmcompiler::Tvmcompiler(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("vmcompiler"));
  if (HasSwitch(QStringLiteral("/debug"))) Debug = QStringLiteral("debug");
  gModule = this;
}

Tvmcompiler::~Tvmcompiler() {
  if (gModule == this) gModule = nullptr;
}

Tvmcompiler* ScriptEngineModule() { return gModule; }

}  // namespace velmora::core
