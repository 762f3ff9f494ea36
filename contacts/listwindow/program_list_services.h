#pragma once

#include "contacts/listwindow/list_window_services.h"

// The list window's services as the program provides them: the stored
// lists' operations, the list loader, the selection service s4m, the phone
// campaign assistant, the document store, the user's rights and the
// program's dialogs.
namespace velmora::contacts {

ListWindowServices programListWindowServices();

// "Listenansicht|*.LST|Alle Dateien|*.*" as a Qt file-dialog filter.
QString qtFileFilter(const QString& filter);

}  // namespace velmora::contacts
