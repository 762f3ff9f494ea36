#pragma once

#include <QString>

#include <exception>

// What a user reads about a failed database operation, and what the program
// log keeps of it. The user gets one German sentence by the kind of failure
// (a lost connection, a missing file, a refused login, another user's
// change ...); Firebird's own text, in English, and its codes belong in the
// log, where support finds them.
namespace velmora::db {

// The German sentence for a DatabaseError. Errors of this layer itself
// (gdscode 0) are German already and keep their message; any other
// exception keeps its message too.
QString userMessage(const std::exception& e);

// The full text for the log: a DatabaseError's message followed by its ISC
// codes and SQLCODE, e.g. "... (ISC 335544721, SQLCODE -902)"; any other
// exception's message as it is.
QString logText(const std::exception& e);

}  // namespace velmora::db
