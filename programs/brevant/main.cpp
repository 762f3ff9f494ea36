// The desktop program Brevant: the subsystems it is built from register
// their start-up modules, then the start runs.
#include "core/log/velmconsole.h"
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "core/startup/velmora_application.h"
#include "platform/dataset/row_memory.h"
#include "platform/ui/qt_translations.h"
#include "programs/brevant/brevant_modules.h"

int main(int argc, char** argv) {
  velmora::dataset::keepFreedRowMemory();  // before the first dataset opens
  velmora::core::VelmoraApplication application(argc, argv);
  // Qt's own dialogs and menus speak German like the rest of the program.
  if (!velmora::ui::installQtGermanTranslations())
    velmora::core::ConsoleLog(
        QStringLiteral("Qt-Übersetzungen nicht gefunden: ") + velmora::ui::qtGermanTranslationsFile(), 1);
  velmora::brevant::registerBrevantModules();
  return velmora::core::runStartupBlock(velmora::core::programStartupModules());
}
