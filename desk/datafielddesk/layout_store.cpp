#include "desk/datafielddesk/layout_store.h"

#include "contacts/docstore/document_filter.h"
#include "contacts/docstore/document_info.h"
#include "contacts/docstore/velm_document.h"

namespace velmora::desk {

namespace {

contacts::DocumentFilter layoutFilter(int userId, const QString& name) {
  return isUserLayout(name) ? contacts::DocumentFilter::userLayout(userId, name)
                            : contacts::DocumentFilter::globalLayout(name);
}

// The key of the stored layout of the name, or -1.
int storedLayout(contacts::TvelmDocument& store, int userId, const QString& name) {
  store.Query(layoutFilter(userId, name), 1);
  const contacts::TvelmDocumentInfo* found = store.SelectedDocument();
  return found != nullptr ? found->DOCID : -1;
}

}  // namespace

bool isUserLayout(const QString& name) {
  return name == QLatin1String("Standard Desktop") || name == QLatin1String("Big Desktop") ||
         name == QLatin1String("Mini Desktop");
}

bool fetchStoredLayout(contacts::TvelmDocument* store, int userId, const QString& name, const QString& file) {
  if (store == nullptr) return false;
  const int docId = storedLayout(*store, userId, name);
  return docId >= 0 && store->SaveToFile(docId, file);
}

bool storeLayout(contacts::TvelmDocument* store, int userId, const QString& name, const QString& file) {
  if (store == nullptr) return false;
  if (const int docId = storedLayout(*store, userId, name); docId >= 0) return store->UpdateFromFile(docId, file);
  store->ID2 = isUserLayout(name) ? contacts::docid2::UserDesktop : contacts::docid2::GlobalDesktop;
  store->ID3 = -userId;
  store->Descr = name;
  return store->AddFromFile(file);
}

}  // namespace velmora::desk
