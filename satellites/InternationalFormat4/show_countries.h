#pragma once

#include "platform/db/connection.h"

class QWidget;

// Opening the dialog "Länder" on a tenant, modally; each returns when the
// dialog is closed. A tenant that cannot be opened is reported to the user
// in an error box; nothing is raised.
namespace velmora::intaddrfmt {

// On a connection the caller opened and keeps (the desktop program lends a
// private connection of its session, so no password travels as an argument).
void ShowCountriesDialog(db::Connection& connection, QWidget* parent = nullptr);

// With the caller's connection settings; the connection lives exactly as
// long as the dialog.
void ShowCountriesDialog(const db::ConnectionParams& params, QWidget* parent = nullptr);

}  // namespace velmora::intaddrfmt
