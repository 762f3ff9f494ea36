/*
 * Moves the search dialog's state between its file and the document store, one document per list.
 * Both directions first look for the list's document through findState, which sets the shared
 * store's query; restoring writes its content to the file, storing updates it or adds a new one.
 */
#include "contacts/addresslists/selection_state.h"

#include "contacts/docstore/document_filter.h"
#include "contacts/docstore/document_info.h"
#include "contacts/docstore/velm_document.h"
#include "core/log/velmconsole.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"

#include <QFile>
#include <QSaveFile>

namespace velmora::contacts::detail {

namespace {

QString stateDescr(int aktionId) { return QStringLiteral("s4::") + QString::number(aktionId); }

// The list's stored state document (with its content), or null.
const TvelmDocumentInfo* findState(TvelmDocument& store, int aktionId) {
  store.Query(DocumentFilter::selectionState(aktionId), 1);
  const TvelmDocumentInfo* found = store.SelectedDocument();
  return found != nullptr && found->ContentRead ? found : nullptr;
}

}  // namespace

QString selectionStateFile() {
  const core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts == nullptr || scripts->SystemFolder.isEmpty()) return {};
  return scripts->SystemFolder + QStringLiteral("xchange.tmp");
}

bool restoreSelectionState(int aktionId) {
  const QString path = selectionStateFile();
  TvelmDocument* store = documentStore();
  if (path.isEmpty() || store == nullptr) return false;
  const TvelmDocumentInfo* state = findState(*store, aktionId);
  // Without a stored state, success means that no file is left: it was never there, or it could be
  // removed.
  if (state == nullptr) return !QFile::exists(path) || QFile::remove(path);
  // QSaveFile replaces the target only in commit(), so a failed or short write leaves the previous
  // file in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(state->Content) != state->Content.size() || !file.commit()) {
    core::ConsoleLog(QStringLiteral("TAdressliste.ReadAktionInfo: %1 could not be written.").arg(path), 1);
    return false;
  }
  return true;
}

bool storeSelectionState(int aktionId) {
  const QString path = selectionStateFile();
  TvelmDocument* store = documentStore();
  if (path.isEmpty() || store == nullptr || !QFile::exists(path)) return false;
  if (const TvelmDocumentInfo* state = findState(*store, aktionId)) return store->UpdateFromFile(state->DOCID, path);
  // The new document's keys are set on the store itself, before the add. List 12 gets the
  // description "s4::12".
  store->ID2 = docid2::SelectionState;
  store->ID3 = docid2::SelectionState;
  store->Descr = stateDescr(aktionId);
  return store->AddFromFile(path);
}

}  // namespace velmora::contacts::detail
