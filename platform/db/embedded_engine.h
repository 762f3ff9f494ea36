#pragma once

#include <QString>

// Set-up of the embedded Firebird engine, before the first connection.
//
// A tenant is a local file opened by the engine inside the process. For two
// programs (Brevant, ztengine, tools) to open one file at once the engine must
// run in the server mode SuperClassic; the default, Super, locks the file to
// the first process. The program therefore points Firebird at a configuration
// root of its own, the folder "firebird" beside the programs, whose
// firebird.conf sets the mode. The plugins, character sets and messages stay
// where the system's packages put them (their paths are built into the
// client library). Processes sharing a file must also share the folder of
// Firebird's lock files; it has to be writable without root.
//
// Embedded connections check no password: the user name of the connection is
// taken as given. The security database is not used.
namespace velmora::db {

// Sets the environment variables FIREBIRD (the configuration root) and
// FIREBIRD_LOCK (the lock folder, created when missing) unless they are set
// already, which leaves an administrator's own set-up alone. `configRoot`
// empty means "<folder of the executable>/firebird"; the lock folder is
// "<temp folder>/velmora-firebird". Must run before the first connection;
// later calls change nothing once the client library is loaded. Returns the
// configuration root in use.
QString configureEmbeddedEngine(const QString& configRoot = {});

}  // namespace velmora::db
