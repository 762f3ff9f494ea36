#pragma once

#include "platform/script/scripter.h"
#include "testsupport/qt_printers.h"

#include <QString>

#include <optional>

// Runs a program in a fresh scripter and gives what it wrote (WriteLn,
// Print), the compile error, or the run-time error it did not catch.
namespace velmora::script::testing {

struct RunResult {
  QString output;
  std::optional<CompileError> compileError;
  std::optional<ScriptError> runtimeError;
};

inline RunResult runScript(Scripter& scripter, const QString& source) {
  RunResult result;
  scripter.setOutputHandler([&result](const QString& text) { result.output += text; });
  scripter.setCompileErrorHandler([&result](const CompileError& e) { result.compileError = e; });
  scripter.setSourceText(source);
  try {
    scripter.execute();
  } catch (const ScriptError& e) {
    result.runtimeError = e;
  }
  return result;
}

inline RunResult runScript(const QString& source, Scripter::Language language = Scripter::Language::Pascal) {
  Scripter scripter(language);
  return runScript(scripter, source);
}

}  // namespace velmora::script::testing
