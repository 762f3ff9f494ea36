/*
 * Holds the one registered add-on as a plain pointer and tells listeners when it is set or
 * removed.
 */
#include "desk/telephony/telephony_addon.h"

#include <QMap>

#include <utility>

namespace velmora::desk {

namespace {
TelephonyAddon* registeredAddon = nullptr;

QMap<int, std::function<void()>>& listeners() {
  static QMap<int, std::function<void()>> all;
  return all;
}
int nextListenerId = 1;
}  // namespace

TelephonyAddon* telephonyAddon() { return registeredAddon; }

void setTelephonyAddon(TelephonyAddon* addon) {
  // Stored before the listeners run, so telephonyAddon() already gives them the new value.
  registeredAddon = addon;
  // A copy: a listener may remove itself.
  const QMap<int, std::function<void()>> current = listeners();
  for (const auto& listener : current) listener();
}

int addTelephonyAddonListener(std::function<void()> listener) {
  // Ids only count up, so a removed id isn't given to a later listener.
  const int id = nextListenerId++;
  listeners().insert(id, std::move(listener));
  return id;
}

void removeTelephonyAddonListener(int id) { listeners().remove(id); }

}  // namespace velmora::desk
