// The program's start for tests that run it as real processes: it waits for
// one line on standard input, runs the start-up block, and then stays until
// standard input closes, so that a test decides how long it is a running
// copy. Message boxes are written to standard output ("BOX: " and the text)
// and answered with OK; the tag the start ended with follows as "TAG " and
// the number. The second-instance check counts the running processes of the
// probe's own file name (the test runs a copy under a name of its own), so
// that programs named Brevant elsewhere on the machine do not disturb it.
#include "core/startup/application_tag.h"
#include "core/startup/second_instance.h"
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "core/startup/velmora_application.h"
#include "platform/os/processes.h"
#include "platform/ui/message_service.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

class PrintedMessages : public velmora::ui::MessageService {
 public:
  velmora::ui::ModalResult show(velmora::ui::MessageKind, const QString&, const QString& text, velmora::ui::Buttons,
                                velmora::ui::Button) override {
    std::cout << "BOX: " << text.toStdString() << std::endl;
    return velmora::ui::mrOk;
  }
};

}  // namespace

int main(int argc, char** argv) {
  velmora::core::VelmoraApplication application(argc, argv);
  velmora::ui::setMessageService(std::make_unique<PrintedMessages>());
  const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  velmora::core::setProcessCounterForTesting(
      [ownName](const QString&) { return velmora::os::countOwnUsersProcesses(ownName); });
  std::string line;
  std::getline(std::cin, line);
  velmora::core::runStartupBlock(velmora::core::programStartupModules());
  std::cout << "TAG " << velmora::core::applicationTag().value() << std::endl;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
