#pragma once

#include "platform/db/connection.h"

#include <QString>

// The Firebird server of the server-tenant tests: on 127.0.0.1:3050, with
// the SYSDBA password of the program's administrator password setting
// (default "pinecrowd", or VELMORA_TEST_SERVER_PASSWORD) and a folder the
// server may create databases in (VELMORA_TEST_SERVER_DIR, default
// /var/lib/firebird/3.0/data). Tests skip themselves where none answers.
namespace velmora::database::testing {

bool testServerAnswers();
QString testServerPassword();
// "<server folder>/velmora-<pid>-<name>.GDB": unique to this test process.
QString testServerFile(const QString& name);
// SYSDBA over TCP to a database file on the server.
db::ConnectionParams testServerParams(const QString& file);

}  // namespace velmora::database::testing
