#pragma once

class QWidget;

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// The bank data of the current address, for the main window's commands
// "Liste der Bankverbindungen" and "Bankverbindungen..." and the process
// action for credit information.
namespace velmora::desk {

class Tfrm_Bank;

// Reloads BANK for the current address and shows the form modally. The
// form is made once per owner (a child of it) and kept; without an owner it
// is made for this call. mayExport: the user is an administrator.
void ShowBankData(database::TDATA& data, database::TSYSTEMDATA& session, QWidget* owner, bool mayExport);

}  // namespace velmora::desk
