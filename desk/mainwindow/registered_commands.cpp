#include "desk/mainwindow/registered_commands.h"

#include <algorithm>
#include <utility>

namespace velmora::desk {

namespace {

std::vector<RegisteredCommand>& commands() {
  static std::vector<RegisteredCommand> registered;
  return registered;
}

}  // namespace

void registerMainWindowCommand(const QString& name, std::function<void(Tfrm_kdr1&)> run, CommandEnabling enabling) {
  auto& all = commands();
  const auto found = std::find_if(all.begin(), all.end(), [&](const RegisteredCommand& c) { return c.name == name; });
  RegisteredCommand command{name, std::move(run), enabling};
  if (found != all.end())
    *found = std::move(command);
  else
    all.push_back(std::move(command));
}

const RegisteredCommand* registeredMainWindowCommand(const QString& name) {
  const auto& all = commands();
  const auto found = std::find_if(all.begin(), all.end(), [&](const RegisteredCommand& c) { return c.name == name; });
  return found == all.end() ? nullptr : &*found;
}

const std::vector<RegisteredCommand>& registeredMainWindowCommands() { return commands(); }

void clearRegisteredMainWindowCommands() { commands().clear(); }

}  // namespace velmora::desk
