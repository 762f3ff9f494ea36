#pragma once

#include "core/servicebase/std_sys_service.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTreeWidget;

namespace velmora::dataset {
class Dataset;
}

// The folder tree of the tenant's letter templates, the service "HRY".
// The tree is one shared scheme per tenant, kept as a document of the
// document store (ID2 -3, ID3 -3, description "SystemTV") through the
// scheme store that the document store registers (scheme_document_store.h).
// Its content is the tree as a text file: one line per node, the node's
// text after as many tab characters as the node's level. The working file
// systv.mnu in the program's files folder carries it between the tree and
// the store; the document is the authoritative copy.
//
// Main thread only.
namespace velmora::desk {

// What the service reads: the session's template table DOCVORLAGEN (its
// folder columns O1..O5 and BEZEICHNUNG) and the files folder (with a
// trailing "/"). Unset members fall back to the running session.
struct HrySchemeContext {
  std::function<dataset::Dataset*()> templates;
  std::function<QString()> filesPath;
};

class THryScheme : public core::StdSysService {
 public:
  explicit THryScheme(HrySchemeContext context = {});

  // The working file: systv.mnu in the files folder.
  QString workingFile() const;

  // Replaces the tree's nodes by the stored scheme (empty nodes left out,
  // fully expanded). Without a tree, a store or a stored scheme the tree
  // stays as it was.
  void LoadTreeView(QTreeWidget* Tree);
  // Writes the tree to the working file and stores it (StoreScheme); true
  // when the scheme was stored. Failures are logged.
  bool SaveTreeView(QTreeWidget* Tree);
  // Stores the working file as the scheme document: replaces the stored
  // one or creates it; true when stored. Nothing without the working file.
  bool StoreScheme();

  // Clears the folder link (O1..O5) of every template whose folder is no
  // longer in the tree and answers their names (empty when every link was
  // valid). A template changed by another user meanwhile is left as it is:
  // Conflict becomes true and the user is warned (OK goes on with the next
  // template, Cancel ends the scan). Other errors are logged; the result is
  // then nullopt.
  std::optional<QStringList> ScanForWrongLinking(QTreeWidget& Tree, bool& Conflict);

 private:
  dataset::Dataset* templates() const;

  HrySchemeContext context_;
};

// The registered service "HRY", or null.
THryScheme* GetHryService();

// Makes THryScheme the service of the key "HRY" (before the services are created).
void registerHryScheme(HrySchemeContext context = {});

}  // namespace velmora::desk
