#pragma once

#include <QString>

// The queries of the page's two searches. Each selects the row version as
// FTS_VERSION, which lets the text cache recognise rows it has seen.
namespace velmora::contacts::fts {

inline constexpr const char* kVersionField = "FTS_VERSION";

// The contacts with their address.
QString contactSelect();
// The stored documents with their address; by kind also with the contact
// they belong to (alias k).
QString documentSelect(bool byContactKind);
// Key and version of every row of the searched table in the order the
// search's query meets them, and the table's fingerprint (row count, sum of
// versions); contacts or documents.
QString keySelect(bool documents);
QString fingerprintSelect(bool documents);
// Key, version and content of every row of the table, for filling the text
// cache.
QString contentsSelect(bool documents);

// The condition that leaves out the program's own rows of VELMDOCS.
QString noSystemDocuments();

}  // namespace velmora::contacts::fts
