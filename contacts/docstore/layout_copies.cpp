#include "contacts/docstore/layout_copies.h"

#include "contacts/docstore/document_filter.h"
#include "contacts/docstore/document_info.h"
#include "contacts/docstore/velm_document.h"

namespace velmora::contacts {

namespace {

// The key of the stored copy, or -1.
int storedCopy(TvelmDocument& store, int userId, const QString& name, bool usersOwn) {
  store.Query(usersOwn ? DocumentFilter::userLayout(userId, name) : DocumentFilter::globalLayout(name), 1);
  const TvelmDocumentInfo* found = store.SelectedDocument();
  return found != nullptr ? found->DOCID : -1;
}

}  // namespace

bool fetchLayoutCopy(TvelmDocument& store, int userId, const QString& name, bool usersOwn, const QString& file) {
  const int docId = storedCopy(store, userId, name, usersOwn);
  return docId >= 0 && store.SaveToFile(docId, file);
}

bool storeLayoutCopy(TvelmDocument& store, int userId, const QString& name, bool usersOwn, const QString& file) {
  if (const int docId = storedCopy(store, userId, name, usersOwn); docId >= 0) return store.UpdateFromFile(docId, file);
  store.ID2 = usersOwn ? docid2::UserDesktop : docid2::GlobalDesktop;
  store.ID3 = -userId;
  store.Descr = name;
  return store.AddFromFile(file);
}

}  // namespace velmora::contacts
