#include "contacts/docstore/document_filter.h"

#include "contacts/docstore/document_info.h"

#include <utility>

namespace velmora::contacts {

DocumentFilter::DocumentFilter(const char* condition, QList<db::Value> values)
    : condition_(QString::fromLatin1(condition)), values_(std::move(values)) {}

DocumentFilter DocumentFilter::globalLayouts() { return {"ID2 = ?", {db::Value(docid2::GlobalDesktop)}}; }

DocumentFilter DocumentFilter::globalLayout(const QString& name) {
  return {"ID2 = ? and DESCR = ?", {db::Value(docid2::GlobalDesktop), db::Value(name)}};
}

DocumentFilter DocumentFilter::userLayout(int userId, const QString& name) {
  return {"ID2 = ? and ID3 = ? and DESCR = ?", {db::Value(docid2::UserDesktop), db::Value(-userId), db::Value(name)}};
}

DocumentFilter DocumentFilter::choosableLayouts(int userId) {
  return {"ID2 = ? or (ID2 = ? and ID3 = ?)",
          {db::Value(docid2::GlobalDesktop), db::Value(docid2::UserDesktop), db::Value(-userId)}};
}

DocumentFilter DocumentFilter::folderTree() {
  return {"ID2 = ? and ID3 = ?", {db::Value(docid2::FolderTree), db::Value(docid2::FolderTree)}};
}

DocumentFilter DocumentFilter::listWindowFile(int aktionId, const QString& descr) {
  return {"ID2 = ? and ID3 = ? and DESCR = ?",
          {db::Value(docid2::AddressListWindow), db::Value(aktionId), db::Value(descr)}};
}

DocumentFilter DocumentFilter::scriptCopy(const QString& name) {
  return {"ID2 = ? and upper(DESCR) = upper(cast(? as varchar(500)))",
          {db::Value(docid2::ScriptCopy), db::Value(name)}};
}

DocumentFilter DocumentFilter::selectionState(int aktionId) {
  return {"ID2 = ? and ID3 = ? and DESCR = ?",
          {db::Value(docid2::SelectionState), db::Value(docid2::SelectionState),
           db::Value(QStringLiteral("s4::") + QString::number(aktionId))}};
}

DocumentFilter DocumentFilter::documentsOf(int kontaktId) { return {"ID2 = ?", {db::Value(kontaktId)}}; }

DocumentFilter DocumentFilter::byDocId(int docId) { return {"DOCID = ?", {db::Value(docId)}}; }

}  // namespace velmora::contacts
