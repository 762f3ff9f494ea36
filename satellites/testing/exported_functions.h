#pragma once

#include <QString>
#include <QStringList>

// The functions a built shared library exports (its dynamic symbol table as
// `nm -D --defined-only` lists it), for the tests that check that a library
// shows its C exports and nothing else.
namespace velmora::satellites::testing {

// The names, in nm's order; raises std::runtime_error when nm cannot read
// the file.
QStringList exportedFunctions(const QString& libraryFile);

}  // namespace velmora::satellites::testing
