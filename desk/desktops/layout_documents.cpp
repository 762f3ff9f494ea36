#include "desk/desktops/layout_documents.h"

namespace velmora::desk {

namespace {

LayoutDocumentStore& registered() {
  static LayoutDocumentStore store;
  return store;
}

}  // namespace

void setLayoutDocumentStore(LayoutDocumentStore store) { registered() = std::move(store); }

bool hasLayoutDocumentStore() {
  const LayoutDocumentStore& store = registered();
  return store.fetch && store.exists && store.add && store.update && store.remove && store.names;
}

const LayoutDocumentStore& layoutDocumentStore() { return registered(); }

}  // namespace velmora::desk
