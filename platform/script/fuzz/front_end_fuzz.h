#pragma once

#include "platform/script/compiler.h"
#include "platform/script/parser.h"
#include "platform/script/script_error.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What both front-end fuzz targets check: any text either compiles or
// fails with a compile error whose position lies in the text (row from 1 to
// the number of lines, column from 1 to one past the line's end); nothing
// else may leave the parser or the compiler.
namespace velmora::script::fuzz {

inline void checkPosition(const QString& source, const CompileError& e) {
  const QStringList lines = source.split(u'\n');
  if (e.row < 1 || e.row > lines.size()) std::abort();
  if (e.col < 1 || e.col > lines[e.row - 1].size() + 1) std::abort();
}

template <typename Parse>
int frontEndInput(const uint8_t* data, size_t size, Parse parse) {
  const QString source = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const auto tree = parse(source);
    detail::CompileInput input;
    input.program = tree.get();
    detail::compileProgram(input);
  } catch (const CompileFailure& failure) {
    checkPosition(source, failure.error());
  }
  return 0;
}

}  // namespace velmora::script::fuzz
