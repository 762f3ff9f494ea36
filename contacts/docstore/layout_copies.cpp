#include "contacts/docstore/layout_copies.h"

#include "contacts/docstore/document_filter.h"
#include "contacts/docstore/document_info.h"
#include "contacts/docstore/velm_document.h"

namespace velmora::contacts {

namespace {

DocumentFilter filterOf(const desk::LayoutKey& key) {
  return key.mode == docid2::GlobalDesktop ? DocumentFilter::globalLayout(key.name)
                                           : DocumentFilter::userLayout(key.userId, key.name);
}

// Selects the layout's document; its key, or -1.
int selectLayout(TvelmDocument& store, const desk::LayoutKey& key) {
  store.Query(filterOf(key), 1);
  const TvelmDocumentInfo* found = store.SelectedDocument();
  return found != nullptr ? found->DOCID : -1;
}

}  // namespace

desk::LayoutDocumentStore layoutDocumentsIn(std::function<TvelmDocument*()> store) {
  desk::LayoutDocumentStore documents;
  documents.fetch = [store](const desk::LayoutKey& key, const QString& file) {
    TvelmDocument* docs = store();
    if (docs == nullptr) return false;
    const int docId = selectLayout(*docs, key);
    return docId >= 0 && docs->SaveToFile(docId, file);
  };
  documents.exists = [store](const desk::LayoutKey& key) {
    TvelmDocument* docs = store();
    return docs != nullptr && selectLayout(*docs, key) >= 0;
  };
  documents.add = [store](const desk::LayoutKey& key, const QString& file) {
    TvelmDocument* docs = store();
    if (docs == nullptr) return false;
    docs->ID2 = key.mode == docid2::GlobalDesktop ? docid2::GlobalDesktop : docid2::UserDesktop;
    docs->ID3 = -key.userId;
    docs->Descr = key.name;
    return docs->AddFromFile(file);
  };
  documents.update = [store](const desk::LayoutKey& key, const QString& file) {
    TvelmDocument* docs = store();
    if (docs == nullptr) return false;
    const int docId = selectLayout(*docs, key);
    return docId >= 0 && docs->UpdateFromFile(docId, file);
  };
  documents.remove = [store](const desk::LayoutKey& key) {
    TvelmDocument* docs = store();
    if (docs == nullptr || selectLayout(*docs, key) < 0) return false;
    docs->DeleteSelected();
    return true;
  };
  documents.names = [store](int userId, bool sharedOnly) {
    TvelmDocument* docs = store();
    if (docs == nullptr) return QStringList();
    docs->StrList.clear();
    docs->Query(sharedOnly ? DocumentFilter::globalLayouts() : DocumentFilter::choosableLayouts(userId), 2);
    return docs->StrList;
  };
  return documents;
}

}  // namespace velmora::contacts
