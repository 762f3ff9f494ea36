#pragma once

#include "database/strings/inf_common.h"

#include <QString>

// The address-list dialogs of the desktop helper module.
namespace velmora::desk {

struct ListChannelStatistics;

// The list-name dialog over the given users: preset with Name and the user
// WorkerId (the empty entry for a negative id or an unknown user). True on
// "Speichern" with Name and WorkerId (-1 for the empty entry) set; false and
// both unchanged otherwise.
bool AskAddressListName(QString& Name, int& WorkerId, const database::InfList& workers);
// The same over all users of the session (none without a session).
bool AskAddressListName(QString& Name, int& WorkerId);

// The list report for the statistics of the current list and the number of
// its addresses; modal until "Okay".
void ShowAddressListInfo(const ListChannelStatistics& statistics, int addressCount);

// The about box, modal.
void ShowAbout();

}  // namespace velmora::desk
