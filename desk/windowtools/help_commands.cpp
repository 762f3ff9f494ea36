/*
 * Thin commands that turn a menu choice into a help context, a help page or an address for the
 * shell. Texts from the branding carry a built-in default as second argument, and the opening
 * functions pass on ShellOpen's result.
 */
#include "desk/windowtools/help_commands.h"

#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"
#include "core/controls/shell_open.h"
#include "core/forms/help_topics.h"
#include "core/help/html_help.h"
#include "platform/os/folders.h"

namespace velmora::desk {

namespace {
constexpr int kQuickStartPage = 3;
// The fallback page handed over together with branding text 3.
constexpr char kDefaultQuickStartPage[] = "Velmora QuickStart.htm";
}  // namespace

void ShowHelpContents() { core::HelpContextCallback(kHelpContentsContext); }

void ShowQuickBarHelp() { core::HelpContextCallback(kQuickBarHelpContext); }

void ShowQuickStart() {
  // Leaves silently, without looking up the page name.
  if (!core::HtmlHelpAvailable()) return;
  core::ShowHelpPage(core::GetBrandString(kQuickStartPage, QString::fromLatin1(kDefaultQuickStartPage)));
}

bool OpenDebugLog(QWidget* form) {
  return core::ShellOpen(os::driveRootFile(QStringLiteral("C:\\verudevur.log")), form);
}

bool OpenProductHomepage(QWidget* form) {
  return core::ShellOpen(
      core::GetBrandString(core::brand::kProductPage, QString::fromLatin1(core::brand::kDefaultProductPage)), form);
}

bool OpenMakerWebsite(QWidget* form) {
  return core::ShellOpen(
      core::GetBrandString(core::brand::kMakerHome, QString::fromLatin1(core::brand::kDefaultMakerHome)), form);
}

}  // namespace velmora::desk
