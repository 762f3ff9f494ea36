#pragma once

#include "core/optionsdialog/options_form_values.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the options dialog reaches of the parts above the core: the main
// window, the desktop schemes, the telephony add-on, the phone number
// container and the mail client's folders. Each part registers its hooks
// when the program starts; a hook nobody registered leaves its control
// disabled and its step out, so the dialog never pretends to do the work.
namespace velmora::core::optionsdialog {

struct OptionsDialogHooks {
  // True while the main window exists.
  std::function<bool()> mainWindowExists;
  // After OK: hands the main window the phone-campaign filters (TAkAll,
  // TAkTeam) and the full-text maximum and lets it reload its appointment
  // symbols.
  std::function<void(bool takAll, bool takTeam, int ftsMaxResults)> applyToMainWindow;
  // After OK: rebuilds the main window's menus of desktop schemes.
  std::function<void()> rebuildDesktopSchemeMenus;

  // The desktop schemes: names of the list, a new global scheme from the
  // current desktop, deleting a global scheme.
  std::function<QStringList()> desktopSchemeNames;
  std::function<bool(const QString& name)> saveDesktopScheme;
  std::function<bool(const QString& name)> deleteDesktopScheme;

  // The main window's TAPI line name (empty: none).
  std::function<QString()> tapiLineName;
  // Opens the telephony add-on's device set-up and tests the line; true
  // when the line answers.
  std::function<bool(QWidget* owner)> setupTelephony;
  // The dialling-properties dialog for the current address's phone number.
  std::function<void(QWidget* owner)> dialingProperties;
  // Rebuilds the phone number container; throws on failure.
  std::function<void()> reorganisePhoneIndex;

  // The mail client's folders for the outbox choice.
  std::function<std::vector<OutlookFolder>()> outlookFolders;
};

// The hooks, set field by field by the parts that bring them.
OptionsDialogHooks& optionsDialogHooks();
// Tests start each case without hooks.
void clearOptionsDialogHooks();

}  // namespace velmora::core::optionsdialog
