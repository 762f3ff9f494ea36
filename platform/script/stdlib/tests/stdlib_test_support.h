#pragma once

#include "platform/script/stdlib/standard_libraries.h"
#include "platform/script/tests/script_test_support.h"

// Runs a program with the standard libraries of its language.
namespace velmora::script::testing {

inline RunResult runWithStdlib(const QString& source, Scripter::Language language = Scripter::Language::Pascal) {
  Scripter scripter(language);
  for (const auto& lib : stdlib::standardLibraries(language == Scripter::Language::Basic)) scripter.addLibrary(lib);
  return runScript(scripter, source);
}

// The output of a program that must run without errors.
inline QString outputOf(const QString& source, Scripter::Language language = Scripter::Language::Pascal) {
  const RunResult r = runWithStdlib(source, language);
  if (r.compileError)
    return QStringLiteral("compile error: %1 at %2,%3")
        .arg(r.compileError->message)
        .arg(r.compileError->row)
        .arg(r.compileError->col);
  if (r.runtimeError)
    return QStringLiteral("run-time error: %1 at %2,%3")
        .arg(r.runtimeError->message())
        .arg(r.runtimeError->row())
        .arg(r.runtimeError->col());
  return r.output;
}

}  // namespace velmora::script::testing
