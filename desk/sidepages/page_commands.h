#pragma once

class QObject;
class QString;

// The commands the side pages create. Some wait for a later part of the
// program (the contact-person form, the messages, the options dialog): those are shown disabled with the notice, and
// the pages' enabling rules leave them so. The part that brings the work drops its commands from the table in
// page_commands.cpp.
namespace velmora::desk {

class Tfrm_kdr1;

// The part a command of a side page waits for; nullptr when it works.
const char* waitingPageCommandOwner(const QString& name);

// A new command: a waiting one is disabled with the notice, any other is
// put under the window's rights.
void addPageCommand(Tfrm_kdr1& window, QObject* command);

// The window's enabling rule (rights apply), for commands that do not wait.
void enablePageCommand(Tfrm_kdr1& window, QObject* command, bool enabled);

// A command whose work is there only sometimes (the contact-person form is
// registered by a later part): without it the command is disabled with the
// notice, with it the enabling rule above applies.
void enableWhenAvailable(Tfrm_kdr1& window, QObject* command, bool available, bool enabled);

}  // namespace velmora::desk
