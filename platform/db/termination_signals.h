#pragma once

// The Firebird client catches SIGINT and SIGTERM in every process that has
// loaded it. Left alone it answers them by shutting the engine down inside
// the running program: every connection is dead from then on, while the
// program goes on and each later read or save fails ("invalid database
// handle"). A desktop program ends on these signals (a session logout, a
// kill from a terminal) through its own closing path instead, which closes
// its connections itself.
namespace velmora::db {

// From now on the engine refuses the shutdown a termination signal asks for
// and writes one byte to `notifyFd` instead, so that the program learns of
// the signal and can close in order. The write is all that happens in the
// signal's context (it is async-signal-safe); a full pipe drops the byte,
// the earlier one still waits. A later call replaces the descriptor; -1
// lets the engine shut down as before.
void routeTerminationSignals(int notifyFd);

}  // namespace velmora::db
