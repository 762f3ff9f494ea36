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
// client library).
//
// In SuperClassic the engines of all processes on one file coordinate their
// page caches through the lock files in Firebird's lock folder. Processes
// that use different lock folders each believe they are alone, overwrite each
// other's pages and damage the file. The lock folder is therefore one fixed
// place for the whole machine, lockFolder(), whatever a program's temporary
// folder or environment says: like Firebird's own /tmp/firebird it lies in
// /tmp, the one folder every user can write to (/run is writable by root
// only, and the per-user runtime folders are not shared between users), and
// it is created world-writable with the sticky bit (mode 1777), so that the
// programs of every user share it and no user can remove another user's lock
// files. A separate folder rather than /tmp/firebird keeps these engines
// apart from a Firebird server on the same machine, which runs in its own
// mode and makes its folder for its own account. A program that cannot use
// the folder refuses to open a local tenant (see Connection::connect).
//
// The database layer does this set-up itself before its first call into the
// client, so every program gets it; an explicit call only chooses another
// configuration root.
//
// Embedded connections check no password: the user name of the connection is
// taken as given. The security database is not used.
namespace velmora::db {

// "/tmp/velmora-firebird".
QString lockFolder();

// Sets the environment variable FIREBIRD (the configuration root) unless it
// is set already, which leaves an administrator's own configuration alone,
// and FIREBIRD_LOCK to lockFolder() in every case (a lock folder of a
// program's own is exactly the fault this prevents), and prepares the lock
// folder. `configRoot` empty means "<folder of the executable>/firebird".
// Takes effect only before the first connection of the process; later calls
// change nothing the engine has read. Returns the configuration root in use.
QString configureEmbeddedEngine(const QString& configRoot = {});

// Makes `folder` usable as the shared lock folder: a missing folder is
// created with mode 1777, a folder of this user gets mode 1777. Empty when
// the folder can be used; otherwise the reason, a German phrase (it is not a
// folder, cannot be created, belongs to another user and is not writable for
// all, or this program may not write to it).
QString prepareLockFolder(const QString& folder);

// True when the connect string names a file for the embedded engine rather
// than a database on a server ("host:path", "host/port:path", "inet://...").
bool isLocalConnectString(const QString& connectString);

// Tests only: the folder the refusal of local tenants checks (empty: the
// real one). The engine keeps the folder it started with.
void setLockFolderForTesting(const QString& folder);

namespace detail {

// Run by the connection before it attaches to or creates a database: the
// set-up above once per process, then, for a local file, the lock folder
// check; an unusable lock folder raises DatabaseError with a German message.
void prepareEngineFor(const QString& connectString);

}  // namespace detail

}  // namespace velmora::db
