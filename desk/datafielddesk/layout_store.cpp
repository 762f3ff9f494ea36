#include "desk/datafielddesk/layout_store.h"

namespace velmora::desk {

namespace {

LayoutCopyStore& registered() {
  static LayoutCopyStore store;
  return store;
}

}  // namespace

bool isUserLayout(const QString& name) {
  return name == QLatin1String("Standard Desktop") || name == QLatin1String("Big Desktop") ||
         name == QLatin1String("Mini Desktop");
}

void setLayoutCopyStore(LayoutCopyStore store) { registered() = std::move(store); }

bool hasLayoutCopyStore() { return registered().fetch && registered().store; }

bool fetchStoredLayout(int userId, const QString& name, const QString& file) {
  return hasLayoutCopyStore() && registered().fetch(userId, name, isUserLayout(name), file);
}

bool storeLayout(int userId, const QString& name, const QString& file) {
  return hasLayoutCopyStore() && registered().store(userId, name, isUserLayout(name), file);
}

}  // namespace velmora::desk
