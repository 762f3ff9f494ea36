#pragma once

#include "platform/script/ast.h"
#include "platform/script/runtime.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// The compiler: resolves the names of a syntax tree against the program's
// own declarations, the scripter's named objects, variables and constants,
// and the libraries, and builds the node tree that runs. Raises
// CompileFailure with the position of the first error.
namespace velmora::script::detail {

struct CompileInput {
  const ast::Program* program = nullptr;
  // The scripter's libraries in the order they were added; the libraries the
  // script names in "uses" and the language's system library follow.
  std::vector<std::shared_ptr<const Library>> libraries;
  // The scripter's names (lower case) and whether the script may assign them.
  QHash<QString, bool> externals;
};

std::shared_ptr<ProgramCode> compileProgram(const CompileInput& input);

}  // namespace velmora::script::detail
