// The main window's waiting commands in the program as it is put together:
// once its modules are registered, only the later areas of the program
// (correspondence, reports, scripting) and products outside this system
// leave commands waiting, and each entry names its area truthfully.
#include "desk/mainwindow/pending_commands.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_attachments.h"
#include "programs/brevant/brevant_modules.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace velmora::desk {
namespace {

TEST(WaitingCommandsInTheProgram, WaitOnlyForTheLaterAreas) {
  brevant::registerBrevantModules();
  const QStringList laterAreas = {
      QStringLiteral("printed reports"),
      QStringLiteral("correspondence and mail archive (subsystem 7)"),
      QStringLiteral("scripting and customizing (subsystem 8)"),
      QStringLiteral("no action: the entry carries none"),
      QStringLiteral("a product outside this system (online support, replication client)"),
  };
  QStringList wrong;
  for (const PendingCommand* c = pendingCommandsBegin(); c != pendingCommandsEnd(); ++c) {
    const QString name = QLatin1String(c->name);
    const char* owner = pendingCommandOwner(name);
    if (owner == nullptr) continue;  // a registered module brings it
    if (!laterAreas.contains(QLatin1String(owner))) wrong << name + QStringLiteral(": ") + QLatin1String(owner);
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral(", ")).toStdString();
  clearRegisteredMainWindowCommands();
  clearMainWindowAttachments();
}

}  // namespace
}  // namespace velmora::desk
