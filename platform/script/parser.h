#pragma once

#include "platform/script/ast.h"

#include <QString>

#include <memory>

// The two front ends: source text in, syntax tree out. They are pure (no
// window, no database, no registered names), so that tests, the fuzz targets
// and the scripter use the same code. Errors raise CompileFailure with the
// message and the row and column (from 1) of the offending token.
namespace velmora::script {

std::unique_ptr<ast::Program> parsePascal(const QString& source);
std::unique_ptr<ast::Program> parseBasic(const QString& source);

}  // namespace velmora::script
