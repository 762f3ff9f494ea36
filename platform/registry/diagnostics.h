#pragma once

#include <QString>

#include <functional>

// Where the registry store reports what goes wrong behind a caller's back (a
// damaged hive file that was moved aside). The program log lives above this
// layer, so the program installs its own sink at start; until then, and after
// setDiagnosticSink({}), the reports go to qWarning.
namespace velmora::registry {

using DiagnosticSink = std::function<void(const QString&)>;

void setDiagnosticSink(DiagnosticSink sink);

namespace detail {
void reportDiagnostic(const QString& message);
}  // namespace detail

}  // namespace velmora::registry
