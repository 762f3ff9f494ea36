#pragma once

#include "desk/desktops/layout_documents.h"

#include <functional>

// The main window's desktop layouts as documents of the document store: a
// layout of a user (ID2 -2, ID3 the negative user key) or one shared by all
// users (ID2 -1, ID3 the negative key of the user who stored it), found by
// its name (DESCR).
namespace velmora::contacts {

class TvelmDocument;

// The layout documents in the store that `store` gives at each call; while
// it gives none every operation answers false or an empty list.
desk::LayoutDocumentStore layoutDocumentsIn(std::function<TvelmDocument*()> store);

}  // namespace velmora::contacts
