#include "contacts/docstore/scheme_copies.h"

#include "contacts/docstore/document_filter.h"
#include "contacts/docstore/document_info.h"
#include "contacts/docstore/velm_document.h"
#include "desk/hierarchy/scheme_document_store.h"

namespace velmora::contacts {

namespace {

// The key of the stored tree, or -1.
int storedScheme(TvelmDocument& store) {
  store.Query(DocumentFilter::folderTree(), 1);
  const TvelmDocumentInfo* found = store.SelectedDocument();
  return found != nullptr ? found->DOCID : -1;
}

}  // namespace

bool fetchSchemeCopy(TvelmDocument& store, const QString& file) {
  const int docId = storedScheme(store);
  return docId >= 0 && store.SaveToFile(docId, file);
}

bool storeSchemeCopy(TvelmDocument& store, const QString& file) {
  if (const int docId = storedScheme(store); docId >= 0) return store.UpdateFromFile(docId, file);
  store.ID2 = docid2::FolderTree;
  store.ID3 = docid2::FolderTree;
  store.Descr = QStringLiteral("SystemTV");
  return store.AddFromFile(file);
}

void registerSchemeCopies() {
  desk::setSchemeDocumentStore({[](const QString& file) {
                                  TvelmDocument* store = documentStore();
                                  return store != nullptr && fetchSchemeCopy(*store, file);
                                },
                                [](const QString& file) {
                                  TvelmDocument* store = documentStore();
                                  return store != nullptr && storeSchemeCopy(*store, file);
                                }});
}

}  // namespace velmora::contacts
