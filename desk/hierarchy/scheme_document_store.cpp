#include "desk/hierarchy/scheme_document_store.h"

namespace velmora::desk {

namespace {

SchemeDocumentStore& registered() {
  static SchemeDocumentStore store;
  return store;
}

}  // namespace

void setSchemeDocumentStore(SchemeDocumentStore store) { registered() = std::move(store); }

bool hasSchemeDocumentStore() { return registered().fetch && registered().store; }

bool fetchStoredScheme(const QString& file) { return hasSchemeDocumentStore() && registered().fetch(file); }

bool storeScheme(const QString& file) { return hasSchemeDocumentStore() && registered().store(file); }

}  // namespace velmora::desk
