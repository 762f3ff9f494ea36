#pragma once

#include "contacts/docstore/velm_document.h"

#include <functional>

namespace velmora::contacts {

// The context of the program: the session's work transaction and
// stored-procedure module, the current tenant's Word document folder, the
// option DocFailedDel, the get-document dialog under the user's
// workstation key (given by workstationKey for a user name), and the
// desktop's default application for opening files.
DocumentStoreContext sessionDocumentStoreContext(std::function<QString(const QString& userName)> workstationKey);

// Makes the document store the service of the key "DM"; called by the
// program before the session creates its services. The store also keeps
// the desk's template folder tree (scheme_copies.h).
void registerDocumentStore(std::function<DocumentStoreContext()> makeContext);

}  // namespace velmora::contacts
