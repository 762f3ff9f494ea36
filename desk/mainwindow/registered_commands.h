#pragma once

#include <QString>

#include <functional>
#include <vector>

// Commands of the main window whose work a part of the program above the
// desk brings (contacts, appointments, lists, ...). The program registers
// them before the window is built; the window then wires and enables them
// like its own, and they are no longer waiting commands.
namespace velmora::desk {

class Tfrm_kdr1;

// When the window enables a registered command.
enum class CommandEnabling {
  BrowseWithAddress,  // the card shows an address and no input is open
  Always,
};

struct RegisteredCommand {
  QString name;  // the menu entry's or quick-bar button's object name
  std::function<void(Tfrm_kdr1&)> run;
  CommandEnabling enabling = CommandEnabling::BrowseWithAddress;
};

// A second registration of a name replaces the first.
void registerMainWindowCommand(const QString& name, std::function<void(Tfrm_kdr1&)> run,
                               CommandEnabling enabling = CommandEnabling::BrowseWithAddress);
const RegisteredCommand* registeredMainWindowCommand(const QString& name);
const std::vector<RegisteredCommand>& registeredMainWindowCommands();
// Tests start each case without registered commands.
void clearRegisteredMainWindowCommands();

}  // namespace velmora::desk
