#include "platform/registry/diagnostics.h"

#include <QDebug>
#include <QMutex>

namespace velmora::registry {

namespace {
QMutex sinkMutex;
DiagnosticSink& currentSink() {
  static DiagnosticSink sink;
  return sink;
}
}  // namespace

void setDiagnosticSink(DiagnosticSink sink) {
  QMutexLocker locker(&sinkMutex);
  currentSink() = std::move(sink);
}

namespace detail {
void reportDiagnostic(const QString& message) {
  DiagnosticSink sink;
  {
    QMutexLocker locker(&sinkMutex);
    sink = currentSink();
  }
  if (!sink) {
    qWarning().noquote() << message;
    return;
  }
  // Reports are made where an exception must not pass (destructors, the
  // middle of a write); a failing sink loses the report, not the program.
  try {
    sink(message);
  } catch (...) {
    qWarning().noquote() << message;
  }
}
}  // namespace detail

}  // namespace velmora::registry
