/*
 * Builds the telephony side of a main window: an add-on and a line device, both owned by the
 * window, with the add-on's signals wired to the window's handlers. The add-on is also published
 * through desk::setTelephonyAddon until it is destroyed. Registration only stores a callback,
 * which does this work for the window it is given.
 */
#include "contacts/telephonydesk/telephony_desk_module.h"

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonyconfig/line_settings.h"
#include "contacts/telephonydialogs/telephony_windows.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/telephony_events.h"
#include "desk/mainwindow/window_attachments.h"
#include "desk/telephony/telephony_addon.h"

#include <memory>

namespace velmora::contacts {

namespace {

constexpr const char* kAddonName = "velmTapiAddon1";

void connectToWindow(TvelmTapiAddon& addon, desk::TelephonyEvents& events) {
  using desk::TelephonyEvents;
  QObject::connect(&addon, &TvelmTapiAddon::callStateChange, &events, &TelephonyEvents::velmTapiAddon1CallStateChange);
  QObject::connect(&addon, &TvelmTapiAddon::callerId, &events, &TelephonyEvents::velmTapiAddon1CallerId);
  QObject::connect(&addon, &TvelmTapiAddon::needNewPersonInfo, &events,
                   &TelephonyEvents::velmTapiAddon1NeedNewPersonInfo);
  QObject::connect(&addon, &TvelmTapiAddon::processRequest, &events, &TelephonyEvents::velmTapiAddon1ProcessRequest);
  QObject::connect(&addon, &TvelmTapiAddon::merlinMessage, &events, &TelephonyEvents::velmTapiAddon1MerlinMessage);
}

}  // namespace

TvelmTapiAddon& attachTelephonyDesk(desk::Tfrm_kdr1& window) {
  // Makes a second call for the same window harmless: the add-on is found by its object name, so
  // the name has to be set on every new one.
  if (auto* existing = window.findChild<TvelmTapiAddon*>(QLatin1String(kAddonName), Qt::FindDirectChildrenOnly))
    return *existing;
  // The line device and the add-on go with the window; the add-on is
  // made first so that it is destroyed after the line it listens to.
  auto* addon = new TvelmTapiAddon(&window);
  addon->setObjectName(QLatin1String(kAddonName));
  addon->setDialogs(std::make_unique<TelephonyWindows>());
  telephony::LineDevice* line = createLineDevice(loadLineSettings(), &window);
  line->setObjectName(QStringLiteral("amTapiPro1"));
  // Connected before the line is handed over, so signals sent during SetTapiPro already reach the
  // window.
  connectToWindow(*addon, window.telephonyEvents());
  addon->SetTapiPro(line);
  desk::setTelephonyAddon(addon);
  QObject::connect(addon, &QObject::destroyed, [addon] {
    // Another window may have published its own add-on since; that one must stay, so only the
    // add-on's own entry is cleared.
    if (desk::telephonyAddon() == static_cast<desk::TelephonyAddon*>(addon)) desk::setTelephonyAddon(nullptr);
  });
  window.telephonyAddonAttached();
  return *addon;
}

void registerTelephonyDeskModule() {
  desk::registerMainWindowAttachment([](desk::Tfrm_kdr1& window) { attachTelephonyDesk(window); });
}

}  // namespace velmora::contacts
